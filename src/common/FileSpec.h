// Splitting and joining of file paths: the folder path rule and its relatives.
#pragma once

#include <cstddef>
#include <string>

#include "common/PathStyle.h"

namespace corvelle {

// Splits at the last separator (Windows: "\" or ":"; Posix: "/"). sFilePath gets everything up
// to that separator with one trailing separator removed; sFileName the rest. Without a separator
// sFilePath is empty. Windows: "C:\x.mp3" -> "C:" and "x.mp3"; Posix: "/x.mp3" -> "" and "x.mp3".
void dufile_SplitFileSpec(const std::string& sFileSpec, std::string& sFilePath,
                          std::string& sFileName, PathStyle style = kNativePathStyle);

// True when a folder or file of that name exists; false for an empty text or any error.
bool dufile_tfDirExists(const std::string& sDirSpec);

// The folder path rule: a folder as the folder lists show it, joined with a file name by
// exactly one separator. Windows: a three-character root "c:\" is cut to "c:" first.
// Posix: "" and "/" both give "/name"; a trailing "/" is never doubled.
std::string JoinFolderFile(const std::string& folder, const std::string& fileName,
                           PathStyle style = kNativePathStyle);

// A folder as held in memory: a Windows drive root "c:\" is held as "c:". Posix folders are
// held as they are ("/" stays "/").
std::string HeldFolder(const std::string& folder, PathStyle style = kNativePathStyle);

// A folder as stored in the settings file: a bare Windows drive "c:" is stored as "c:\".
// Posix folders are stored as they are.
std::string StoredFolder(const std::string& folder, PathStyle style = kNativePathStyle);

// The longest file name, in bytes, that the folder's file system takes (NAME_MAX of the folder);
// 255 where it cannot be asked.
std::size_t FileNameLimit(const std::string& folder);

// The folder used when a stored folder is missing: "c:" on Windows, the home folder on Posix.
std::string DefaultFolder(PathStyle style = kNativePathStyle);

}  // namespace corvelle
