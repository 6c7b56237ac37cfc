// Profile-style parsing, editing and the atomic save of the settings text.
#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "common/Utf8.h"
#include "common/WriteAll.h"

namespace corvelle {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool WrappedInQuotes(std::string_view text) {
  return text.size() >= 2 && IsQuote(text.front()) && text.front() == text.back();
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // a key's value, trimmed and unquoted
};

ParsedLine Parse(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == ';') return {};
  if (line.front() == '[') {
    // "[name" without the closing bracket still opens a section named by the rest of the line.
    std::string_view name = line.substr(1);
    name = name.substr(0, name.find(']'));
    return {LineKind::Section, Trim(name), {}};
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  std::string_view value = Trim(line.substr(equals + 1));
  if (WrappedInQuotes(value)) value = value.substr(1, value.size() - 2);
  return {LineKind::Key, Trim(line.substr(0, equals)), value};
}

// What a profile read hands back: the text in front of its first NUL, at most `count`
// characters of it.
std::string CutToCharacters(std::string_view text, std::size_t count) {
  text = text.substr(0, text.find('\0'));
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) pos += Utf8CharacterLength(text, pos);
  return std::string(text.substr(0, pos));
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

constexpr std::string_view kTemporaryCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporarySuffixLength = 6;  // mkstemp's "XXXXXX"
// A temporary file untouched this long belongs to no save that is still running.
constexpr std::chrono::seconds kStaleAfter{2};

// The hidden name a save of `name` writes first: "." + name + "." + six of mkstemp's characters.
bool IsTemporaryNameOf(std::string_view candidate, std::string_view name) {
  if (candidate.size() != name.size() + 2 + kTemporarySuffixLength) return false;
  if (candidate.front() != '.' || candidate.substr(1, name.size()) != name ||
      candidate[name.size() + 1] != '.')
    return false;
  return candidate.substr(name.size() + 2).find_first_not_of(kTemporaryCharacters) ==
         std::string_view::npos;
}

// Removes what saves of this file that were killed before their rename left: our own regular
// files of the temporary names' form that no save holds locked and that have rested a moment.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (!IsTemporaryNameOf(candidate, name)) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const bool stale =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        std::chrono::seconds(info.st_mtim.tv_sec) + kStaleAfter <=
            std::chrono::duration_cast<std::chrono::seconds>(now) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Under the lock, so a save that opens it now cannot lose its file between test and removal.
    if (stale) ::unlink(it->path().c_str());
    ::close(fd);
  }
}

}  // namespace

SettingsFile SettingsFile::Load(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return {};
  return FromText(text);
}

SettingsFile SettingsFile::FromText(std::string_view text) {
  SettingsFile file;
  // Every byte-order mark in front goes, and every CR before a line's LF: the text saved holds
  // neither, so what is read before a save is what is read after it.
  while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    file.lines_.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return file;
}

std::string SettingsFile::Read(std::string_view section, std::string_view key,
                               std::string_view defaultValue, std::size_t capacity) const {
  const std::size_t keep = capacity == 0 ? 0 : capacity - 1;
  section = Trim(section);
  key = Trim(key);
  bool inSection = false;
  for (const std::string& line : lines_) {
    const ParsedLine parsed = Parse(line);
    if (parsed.kind == LineKind::Section) {
      if (inSection) break;  // only the first section of the name is read
      inSection = SameName(parsed.name, section);
    } else if (inSection && parsed.kind == LineKind::Key && SameName(parsed.name, key)) {
      return CutToCharacters(parsed.value, keep);
    }
  }
  return CutToCharacters(defaultValue, keep);
}

bool SettingsFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (section.empty() || key.empty() || HasLineBreakOrNul(section) || HasLineBreakOrNul(key) ||
      HasLineBreakOrNul(value) || section.find(']') != std::string_view::npos ||
      key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '[') {
    return false;
  }

  std::string line(key);
  line += '=';
  const bool needsQuotes =
      !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || WrappedInQuotes(value));
  if (needsQuotes) line += '"';
  line += value;
  if (needsQuotes) line += '"';

  std::optional<std::size_t> header;
  for (std::size_t i = 0; i < lines_.size() && !header; ++i) {
    const ParsedLine parsed = Parse(lines_[i]);
    if (parsed.kind == LineKind::Section && SameName(parsed.name, section)) header = i;
  }
  if (!header) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::move(line));
    return true;
  }

  std::size_t lastKey = *header;
  for (std::size_t i = *header + 1; i < lines_.size(); ++i) {
    const ParsedLine parsed = Parse(lines_[i]);
    if (parsed.kind == LineKind::Section) break;
    if (parsed.kind != LineKind::Key) continue;
    if (SameName(parsed.name, key)) {
      lines_[i] = std::move(line);
      return true;
    }
    lastKey = i;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastKey + 1), std::move(line));
  return true;
}

std::string SettingsFile::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

bool SettingsFile::Save(const std::filesystem::path& file) const {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target = file;
  if (fs::is_symlink(file, error)) {
    const fs::path resolved = fs::weakly_canonical(file, error);
    if (!error) target = resolved;
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) return false;

  // Keep the mode of the file being replaced; a new file is readable by all, writable by its owner.
  mode_t mode = 0644;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;

  // The temporary name stays within the 255-byte name limit whatever the target's length.
  const std::string name = target.filename().string().substr(0, 200);
  RemoveStaleTemporaryFiles(folder, name);
  std::string pattern = (folder / ("." + name + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  // Held until the file is renamed or removed, so the next save of another program leaves it be.
  ::flock(fd, LOCK_EX);
  const bool written = WriteAll(fd, Text()) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(pattern.c_str(), target.c_str()) != 0) {
    ::unlink(pattern.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here no longer risks the file's contents.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace corvelle
