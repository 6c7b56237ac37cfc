// Writing the temporary batch script in its Windows and Posix dialects.
#include "run/BatchScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/CommandQuoting.h"
#include "common/FileSpec.h"
#include "encoders/EncoderName.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;

// Held without a comment sign, which HeaderText puts before each line to suit the dialect.
constexpr const char* kHeaderLine1 = "This is a temporary Batch File used by Corvelle.";
constexpr const char* kHeaderLine2 = "This File can be deleted";

// The cache folder holds a script that is run as the user: nobody else may write or read it.
bool MakePrivateFolders(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  std::vector<fs::path> missing;
  // Collects the missing levels from the deepest upwards until one exists. A relative path ends at
  // the empty path; a root is its own parent, so without the break below a missing root would loop
  // forever.
  for (fs::path level = folder; !level.empty() && !fs::exists(level, error);
       level = level.parent_path()) {
    missing.push_back(level);
    if (level == level.parent_path()) break;
  }
  // Reverse order makes parents before children, since create_directory makes a single level.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // create_directory also returns false when the folder exists by now, for instance made by
    // another process meanwhile; that counts as success.
    if (!fs::create_directory(*it, error) && !fs::is_directory(*it, error)) return false;
    // Replacing the mode makes it 0700 whatever the umask was. Levels that existed at the look
    // above keep their mode.
    fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, error);
  }
  return fs::is_directory(folder, error);
}

std::string HeaderText(PathStyle style) {
  const bool windows = style == PathStyle::Windows;
  const std::string eol = windows ? "\r\n" : "\n";
  // In a batch file a line starting with ":" is a label, which cmd skips without echoing it.
  const std::string comment = windows ? ":" : "# ";
  return comment + kHeaderLine1 + eol + comment + kHeaderLine2 + eol + eol;
}

std::string BlockText(const std::string& commandLine, const std::string& workingFolder,
                      bool first, bool last, const std::string& encoderName, PathStyle style) {
  const bool windows = style == PathStyle::Windows;
  const std::string eol = windows ? "\r\n" : "\n";
  std::string text;
  if (first) text += HeaderText(style);
  // A plain "cd" in cmd does not change the current drive, so "D:\enc" needs the line "D:" before
  // it.
  if (windows) text += workingFolder.substr(0, 2) + eol;  // the drive line
  text += "cd " + QuoteArgument(workingFolder, style) + eol;
  // Without "call", a command that is itself a batch file would never return here, and the blocks
  // after it would not run.
  const bool callPrefix = windows && !IsExactly(encoderName, EncoderKind::BladeEnc);
  text += (callPrefix ? "call " : "") + commandLine + eol;
  text += eol;
  if (last) text += "exit" + eol;
  return text;
}

BatchWriteOutcome WriteText(const std::string& text, bool replace, const std::string& scriptPath,
                            PathStyle style) {
  // Only the write that starts the script makes its folder; appended blocks rely on that write
  // having come first.
  if (style == PathStyle::Posix && replace) {
    const fs::path folder = fs::path(scriptPath).parent_path();
    if (!folder.empty() && !MakePrivateFolders(folder)) return BatchWriteOutcome::CannotWrite;
  }
  // Binary mode writes the line ends as BlockText built them; text mode on Windows would turn
  // "\r\n" into "\r\r\n".
  std::FILE* file = std::fopen(scriptPath.c_str(), replace ? "wb" : "ab");
  if (file == nullptr) return BatchWriteOutcome::CannotWrite;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose flushes the buffer, so a full disk may show only here. It runs after a short write too,
  // so the file is closed either way.
  const bool closed = std::fclose(file) == 0;
  return written && closed ? BatchWriteOutcome::Written : BatchWriteOutcome::CannotWrite;
}

// Posix: the header, the interrupt's trap, a background subshell per lane with its blocks,
// "wait" and "exit".
std::string LaneScriptText(std::span<const BatchCommand> commands, std::size_t lanes,
                           const std::string& encoderName) {
  std::string text = HeaderText(PathStyle::Posix);
  // A shell without job control starts background lanes with Ctrl+C and Ctrl+\ ignored, so an
  // interrupt in the terminal window would end only the script and leave the encoders running
  // unseen. The script passes it on to its whole group as the end it is meant to be.
  text += "trap 'kill 0' INT QUIT\n";
  for (std::size_t lane = 0; lane < lanes; ++lane) {
    text += "(\n";
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (LaneOf(i, lanes) != lane) continue;
      // Neither first nor last: the header and "exit" belong to the whole script, and an "exit"
      // here would end just the lane's subshell.
      text += BlockText(commands[i].commandLine, commands[i].workingFolder, false, false,
                        encoderName, PathStyle::Posix);
    }
    text += ") &\n";
  }
  text += "wait\n\nexit\n";
  return text;
}

}  // namespace

std::size_t LaneOf(std::size_t position, std::size_t lanes) {
  // The test also keeps 0 lanes from reaching the modulo. With 2 lanes, positions 0, 2, 4 go to
  // lane 0 and 1, 3 to lane 1.
  return lanes <= 1 ? 0 : position % lanes;
}

std::size_t NextInLane(std::size_t position, std::size_t lanes) {
  // At least one step, so that 0 lanes still moves forward, matching LaneOf, which treats it as
  // one lane.
  return position + std::max<std::size_t>(lanes, 1);
}

BatchWriteOutcome WriteBatchScript(std::span<const BatchCommand> commands, std::size_t lanes,
                                   const std::string& encoderName, const std::string& scriptPath,
                                   PathStyle style) {
  // A lane without commands would give an empty subshell, which sh rejects as a syntax error.
  if (lanes > commands.size()) lanes = commands.size();
  if (style == PathStyle::Windows || lanes <= 1) {
    // A single command is both first and last. With no commands nothing is written, an existing
    // script stays as it is, and the result is still Written.
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const BatchWriteOutcome written =
          AppendBatchCommand(commands[i].commandLine, commands[i].workingFolder, i == 0,
                             i + 1 == commands.size(), encoderName, scriptPath, style);
      // Blocks already written stay in the file, so after a failure a partial script may lie
      // there.
      if (written != BatchWriteOutcome::Written) return written;
    }
    return BatchWriteOutcome::Written;
  }
  return WriteText(LaneScriptText(commands, lanes, encoderName), true, scriptPath, style);
}

std::string BatchScriptPath(PathStyle style, const std::string& programFolder) {
  if (style == PathStyle::Windows) return JoinFolderFile(programFolder, "_mp3temp.bat", style);
  std::string cacheHome;
  const char* xdgCache = std::getenv("XDG_CACHE_HOME");
  // A relative XDG_CACHE_HOME is invalid and is ignored.
  if (xdgCache != nullptr && xdgCache[0] == '/') {
    cacheHome = xdgCache;
  } else {
    cacheHome = JoinFolderFile(DefaultFolder(style), ".cache", style);
  }
  return JoinFolderFile(JoinFolderFile(cacheHome, "corvelle", style), "_mp3temp.sh", style);
}

BatchWriteOutcome AppendBatchCommand(const std::string& commandLine,
                                     const std::string& workingFolder, bool first, bool last,
                                     const std::string& encoderName,
                                     const std::string& scriptPath, PathStyle style) {
  // first decides both the header and the truncation, so a header can only stand at the start of
  // the file.
  return WriteText(BlockText(commandLine, workingFolder, first, last, encoderName, style), first,
                   scriptPath, style);
}

std::string BatchScriptCommandLine(const std::string& scriptPath, PathStyle style) {
  if (style == PathStyle::Windows) return scriptPath;
  return "/bin/sh " + QuoteArgument(scriptPath, style);
}

}  // namespace corvelle
