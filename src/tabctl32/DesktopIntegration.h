// The tool set's desktop integration for one user: its desktop entries and icons in the XDG
// data folder, written and removed as one registration.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvelle::tabctl32 {

// The statuses of registering and unregistering; only 0 means success.
enum RegistrationStatus : std::int32_t {
  kRegistrationDone = 0,
  kNotRegistered = 1,      // unregister found nothing that register had written
  kNoDataFolder = 2,       // neither XDG_DATA_HOME nor HOME gives a folder
  kNoProgramFound = 3,     // none of the programs lies where the library expects it
  kFileNotWritten = 4,     // a file or folder could not be made; nothing was changed
  kFileNotReplaced = 5,    // a prepared file could not be put in place
  kFileNotRemoved = 6,     // a registered file could not be removed
  kUnusableProgramPath = 7, // a program path that no desktop entry can hold (a line break, not UTF-8)
  kForeignFileInTheWay = 8  // a file of our name that registering did not write; nothing was changed
};

// One program of the tool set that gets a menu entry: its file name, its desktop entry's and
// icon's file names, and the entry and icon as shipped (the entry's Exec names the program
// without a folder).
struct MenuProgram {
  std::string_view program;
  std::string_view desktopFile;
  std::string_view iconFile;
  std::string_view desktopEntry;
  std::string_view icon;
};

// The programs with menu entries, from the shipped data files.
const std::vector<MenuProgram>& MenuPrograms();

// One file of a registration: where it goes below the data folder, and its bytes.
struct RegistrationFile {
  std::filesystem::path relativePath;
  std::string content;
};

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::optional<std::filesystem::path> UserDataFolder();

// The value of a desktop entry's Exec key that starts exactly this program file, quoted and
// escaped where the path needs it; nullopt for a path with a control character or one that is
// not UTF-8.
std::optional<std::string> DesktopExecValue(const std::string& programPath);

// The line every registered file carries, so that unregistering removes only files that
// registering wrote.
inline constexpr std::string_view kRegistrationMark = "X-Corvelle-Registered-By=libtabctl32";

// The files that register the programs that findProgram finds (a full path, or nullopt for a
// program that is not installed): for each, a desktop entry that names the program by its full
// path, and its icon, both carrying the mark. kNoProgramFound when it finds none.
RegistrationStatus BuildRegistrationFiles(
    const std::function<std::optional<std::string>(std::string_view program)>& findProgram,
    std::vector<RegistrationFile>& files);

// Writes the files below dataFolder: every file is prepared under a temporary name first and
// only put in place when all are ready, so a failure leaves no half-written entry. A file of the
// same name without the mark (the user's own, or another program's) is never replaced.
RegistrationStatus WriteRegistration(const std::filesystem::path& dataFolder,
                                     const std::vector<RegistrationFile>& files);

// Removes the registered files (those that carry the mark) below dataFolder.
RegistrationStatus RemoveRegistration(const std::filesystem::path& dataFolder);

// Runs update-desktop-database on the folder when the program exists; its outcome is ignored,
// as the menus also notice the change without it.
void RefreshDesktopDatabase(const std::filesystem::path& applicationsFolder);

}  // namespace corvelle::tabctl32
