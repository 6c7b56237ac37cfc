// The tool set's desktop integration for one user: desktop entries and icons in the XDG data folder.
#include "tabctl32/DesktopIntegration.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/Utf8.h"
#include "common/WriteAll.h"
#include "tabctl32/ShippedData.h"

extern char** environ;

namespace corvelle::tabctl32 {
namespace fs = std::filesystem;

namespace {

const fs::path kApplicationsFolder = "applications";
const fs::path kIconsFolder = fs::path("icons") / "hicolor" / "scalable" / "apps";

// The value of a plain string key: backslashes doubled, as the desktop entry format reads them.
std::string EscapeString(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// A desktop entry is UTF-8 text, so only a path in well-formed UTF-8 can be written into one.
bool IsUtf8(std::string_view text) {
  char32_t cp = 0;
  for (std::size_t pos = 0; pos < text.size();)
    if (!NextUtf8CodePoint(text, pos, cp)) return false;
  return true;
}

// The shipped entry with Exec and TryExec naming the program's full path, and the mark as the
// last key of its group (the shipped entries hold one group).
std::string RegisteredDesktopEntry(std::string_view shipped, const std::string& execValue,
                                   const std::string& programPath) {
  std::string entry;
  std::size_t start = 0;
  while (start < shipped.size()) {
    std::size_t end = shipped.find('\n', start);
    if (end == std::string_view::npos) end = shipped.size();
    const std::string_view line = shipped.substr(start, end - start);
    if (line.starts_with("Exec="))
      entry += "Exec=" + execValue;
    else if (line.starts_with("TryExec="))
      entry += "TryExec=" + EscapeString(programPath);
    else
      entry += line;
    entry += '\n';
    start = end + 1;
  }
  entry += kRegistrationMark;
  entry += '\n';
  return entry;
}

// The icon with the mark as a comment after its XML declaration.
std::string RegisteredIcon(std::string_view shipped) {
  const std::string comment = "<!-- " + std::string(kRegistrationMark) + " -->\n";
  std::size_t at = 0;
  if (shipped.starts_with("<?xml")) {
    const std::size_t end = shipped.find('\n');
    at = end == std::string_view::npos ? shipped.size() : end + 1;
  }
  std::string icon(shipped.substr(0, at));
  if (!icon.empty() && icon.back() != '\n') icon += '\n';
  return icon + comment + std::string(shipped.substr(at));
}

// The first 64 KiB of a file: enough for any entry or icon of ours to show its mark.
std::optional<std::string> ReadHead(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(64 * 1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

bool CarriesMark(const fs::path& file) {
  const auto head = ReadHead(file);
  return head && head->find(kRegistrationMark) != std::string::npos;
}

// A file written in full under a temporary name beside its target; removed again unless taken.
class PreparedFile {
 public:
  PreparedFile(fs::path target) : target_(std::move(target)) {}
  PreparedFile(PreparedFile&& other) noexcept
      : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)) {
    other.temporary_.clear();
  }
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;
  ~PreparedFile() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }

  bool Write(const std::string& content) {
    std::string name = (target_.parent_path() / ("." + target_.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    temporary_ = name;
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, content);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
  }

  bool PutInPlace() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    temporary_.clear();
    return true;
  }

 private:
  fs::path target_;
  fs::path temporary_;
};

// Makes the folders a file needs, remembering those it made so that a failure can take them away.
bool MakeFolders(const fs::path& folder, std::vector<fs::path>& made) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  if (folder.has_parent_path() && folder.parent_path() != folder &&
      !MakeFolders(folder.parent_path(), made))
    return false;
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  if (!fs::is_directory(folder, error)) return false;
  made.push_back(folder);
  return true;
}

void RemoveMadeFolders(const std::vector<fs::path>& made) {
  for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());  // empty ones only
}

}  // namespace

const std::vector<MenuProgram>& MenuPrograms() {
  static const std::vector<MenuProgram> programs = {
      {"corvelle", "org.corvelle.Corvelle.desktop", "org.corvelle.Corvelle.svg",
       kCorvelleDesktopEntry, kCorvelleIcon},
      {"frondel", "org.corvelle.Frondel.desktop", "org.corvelle.Frondel.svg",
       kFrondelDesktopEntry, kFrondelIcon},
  };
  return programs;
}

std::optional<fs::path> UserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return fs::path(dataHome);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "share";
  return std::nullopt;
}

std::optional<std::string> DesktopExecValue(const std::string& programPath) {
  if (programPath.empty() || HasControlCharacter(programPath) || !IsUtf8(programPath))
    return std::nullopt;
  const bool plain = std::all_of(programPath.begin(), programPath.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._+-,").find(c) != std::string_view::npos ||
           static_cast<unsigned char>(c) >= 0x80;
  });
  std::string value;
  if (plain) {
    value = programPath;
  } else {
    // Quoted, with the four characters that stay special inside quotes escaped.
    value = "\"";
    for (char c : programPath) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') value += '\\';
      value += c;
    }
    value += '"';
  }
  // A literal percent sign is doubled, then the string level's backslashes.
  std::string percent;
  for (char c : value) {
    percent += c;
    if (c == '%') percent += '%';
  }
  return EscapeString(percent);
}

RegistrationStatus BuildRegistrationFiles(
    const std::function<std::optional<std::string>(std::string_view program)>& findProgram,
    std::vector<RegistrationFile>& files) {
  files.clear();
  for (const MenuProgram& program : MenuPrograms()) {
    const std::optional<std::string> path = findProgram(program.program);
    if (!path) continue;
    const std::optional<std::string> exec = DesktopExecValue(*path);
    if (!exec) {
      files.clear();
      return kUnusableProgramPath;
    }
    files.push_back({kApplicationsFolder / program.desktopFile,
                     RegisteredDesktopEntry(program.desktopEntry, *exec, *path)});
    files.push_back({kIconsFolder / program.iconFile, RegisteredIcon(program.icon)});
  }
  return files.empty() ? kNoProgramFound : kRegistrationDone;
}

RegistrationStatus WriteRegistration(const fs::path& dataFolder,
                                     const std::vector<RegistrationFile>& files) {
  for (const RegistrationFile& file : files) {
    const fs::path target = dataFolder / file.relativePath;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (fs::exists(status) && !(fs::is_regular_file(fs::status(target, error)) && CarriesMark(target)))
      return kForeignFileInTheWay;
  }
  std::vector<fs::path> madeFolders;
  std::vector<PreparedFile> prepared;
  for (const RegistrationFile& file : files) {
    const fs::path target = dataFolder / file.relativePath;
    if (!MakeFolders(target.parent_path(), madeFolders)) {
      prepared.clear();
      RemoveMadeFolders(madeFolders);
      return kFileNotWritten;
    }
    prepared.emplace_back(target);
    if (!prepared.back().Write(file.content)) {
      prepared.clear();  // the temporary files go first, then the folders they were in
      RemoveMadeFolders(madeFolders);
      return kFileNotWritten;
    }
  }
  for (PreparedFile& file : prepared)
    if (!file.PutInPlace()) return kFileNotReplaced;
  return kRegistrationDone;
}

RegistrationStatus RemoveRegistration(const fs::path& dataFolder) {
  bool removedAny = false;
  bool leftAny = false;
  for (const MenuProgram& program : MenuPrograms()) {
    for (const fs::path& file : {dataFolder / kApplicationsFolder / program.desktopFile,
                                 dataFolder / kIconsFolder / program.iconFile}) {
      if (!CarriesMark(file)) continue;
      if (::unlink(file.c_str()) == 0)
        removedAny = true;
      else
        leftAny = true;
    }
  }
  if (leftAny) return kFileNotRemoved;
  return removedAny ? kRegistrationDone : kNotRegistered;
}

void RefreshDesktopDatabase(const fs::path& applicationsFolder) {
  std::string program = "update-desktop-database";
  std::string quiet = "-q";
  std::string folder = applicationsFolder.string();
  char* argv[] = {program.data(), quiet.data(), folder.data(), nullptr};
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int started = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return;  // not installed: the menus read the folder themselves
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace corvelle::tabctl32
