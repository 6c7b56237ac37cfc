// What the fuzz targets share: a private folder for the files they write and the property check.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <signal.h>
#include <unistd.h>

namespace corvelle::fuzz {

// One folder per fuzzer process, removed when the run ends normally. It lies in memory
// (/dev/shm) unless TMPDIR names another place: on a disk the file writes cost ten times more
// than the code under test. A run that stops at a crash (or a fork-mode worker that is ended)
// leaves its folder; the next run removes the folders whose process is gone.
class Folder {
public:
  static const std::filesystem::path& Path() {
    static const Folder folder;
    return folder.path_;
  }

private:
  static constexpr std::string_view kPrefix = "corvelle-fuzz-";

  Folder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    RemoveLeftovers(base);
    std::string pattern = (base / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "fuzz harness: cannot make a folder in %s\n", base.c_str());
      std::abort();
    }
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  // Folders named "corvelle-fuzz-<pid>-..." whose process no longer runs.
  static void RemoveLeftovers(const std::filesystem::path& base) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
      const std::string name = entry.path().filename().string();
      if (name.compare(0, kPrefix.size(), kPrefix) != 0) continue;
      const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
      }
    }
  }

  std::filesystem::path path_;
};

// Writes the bytes to a file of that name in the folder, replacing what it held; the path.
inline std::string WriteFile(const std::string& name, std::string_view bytes) {
  const std::string path = (Folder::Path() / name).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz harness: cannot write %s\n", path.c_str());
    std::abort();
  }
  return path;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A text for a report: printable ASCII as it is, every other byte as \xNN, cut after `limit` bytes.
inline std::string Escaped(std::string_view text, std::size_t limit = 400) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  if (text.size() > limit) out += "...";
  return '"' + out + '"';
}

// A broken property stops the run like a crash, so libFuzzer saves the input and prints how to
// replay it.
[[noreturn]] inline void PropertyBroken(const char* what, const std::string& detail, const char* file,
                                        int line) {
  std::fprintf(stderr, "\nPROPERTY BROKEN at %s:%d: %s\n", file, line, what);
  if (!detail.empty()) std::fprintf(stderr, "  %s\n", detail.c_str());
  std::abort();
}

}  // namespace corvelle::fuzz

#define FUZZ_CHECK(condition, detail)                                                 \
  do {                                                                                \
    if (!(condition)) ::corvelle::fuzz::PropertyBroken(#condition, (detail), __FILE__, __LINE__); \
  } while (0)
