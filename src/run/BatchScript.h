// The temporary batch script of an encoding run: where it lies and how its blocks are written.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "common/PathStyle.h"

namespace corvelle {

enum class BatchWriteOutcome { Written, CannotWrite };

// Windows: the program folder (a three-character drive root cut to two characters) and
// "\_mp3temp.bat". Posix: "_mp3temp.sh" in $XDG_CACHE_HOME/corvelle (default
// ~/.cache/corvelle); the program folder plays no part there.
std::string BatchScriptPath(PathStyle style, const std::string& programFolder);

// Writes one command's block to the script at scriptPath. first creates the file anew (any
// old one is replaced) and writes the header before the block; otherwise the block is
// appended. last writes "exit" after the block. The command line arrives fully built and
// quoted and is written as it stands; the working folder is quoted here. The file is opened
// and closed within the call. Posix: a missing script folder is made with mode 0700.
BatchWriteOutcome AppendBatchCommand(const std::string& commandLine,
                                     const std::string& workingFolder, bool first, bool last,
                                     const std::string& encoderName,
                                     const std::string& scriptPath,
                                     PathStyle style = kNativePathStyle);

// One command of a run and the folder it runs in.
struct BatchCommand {
  std::string commandLine;
  std::string workingFolder;
};

// The lane that runs the command at a position when a script runs its commands in `lanes`
// lanes: the commands are dealt out in turn, so each lane runs its share in list order.
std::size_t LaneOf(std::size_t position, std::size_t lanes);
// The position a lane runs after the one at `position`.
std::size_t NextInLane(std::size_t position, std::size_t lanes);

// Writes the whole script of a run. One lane (the Windows dialect always) writes the commands
// with AppendBatchCommand one after another, the script a sequential run has always had. More
// lanes (Posix; never more than there are commands): the header, one subshell per lane started
// in the background that runs its commands (LaneOf) one after another, then "wait", so that at
// most `lanes` commands run at once and the script ends with the last of them.
BatchWriteOutcome WriteBatchScript(std::span<const BatchCommand> commands, std::size_t lanes,
                                   const std::string& encoderName, const std::string& scriptPath,
                                   PathStyle style = kNativePathStyle);

// The command line that runs the script with ShellWait. Posix: /bin/sh with the quoted path,
// so the script needs no execute permission. Windows: the path, started as the system starts
// batch files.
std::string BatchScriptCommandLine(const std::string& scriptPath,
                                   PathStyle style = kNativePathStyle);

}  // namespace corvelle
