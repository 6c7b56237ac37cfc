// The three file operations on the tag block; each opens and closes the file itself.
#include "tags/Id3v1File.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "tags/Id3v1Block.h"

namespace corvelle {
namespace {

using Length = std::uintmax_t;

// The length of an ordinary file; nothing for a missing file, a folder or any error.
std::optional<Length> FileLength(const std::string& path) {
  std::error_code error;
  const Length length = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return length;
}

std::optional<std::string> ReadBytesAt(const std::string& path, std::ios::openmode mode,
                                       Length offset, std::size_t count) {
  std::fstream file(path, mode | std::ios::in | std::ios::binary);
  if (!file.is_open()) return std::nullopt;
  std::string bytes(count, '\0');
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(bytes.data(), static_cast<std::streamsize>(count));
  if (!file) return std::nullopt;
  return bytes;
}

// Read and write access, so nothing is truncated; the data must reach the file before the
// close counts as done.
bool WriteBytesAt(const std::string& path, Length offset, std::string_view bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file.is_open()) return false;
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.flush();
  file.close();
  return !file.fail();
}

// A block that could not be appended whole comes off again, so no part of it hides the tag
// that was the file's last 128 bytes before.
bool AppendBlock(const std::string& path, Length length, std::string_view block) {
  if (WriteBytesAt(path, length, block)) return true;
  const std::optional<Length> grown = FileLength(path);
  if (grown && *grown > length) {
    std::error_code error;
    std::filesystem::resize_file(path, length, error);
  }
  return false;
}

const std::string kBlankBlock(kTagBlockSize, ' ');

}  // namespace

TagResult ReadTag(const std::string& path) {
  TagResult result;
  const std::optional<Length> length = FileLength(path);
  if (!length) return result;
  if (*length < kTagBlockSize) {
    result.outcome = TagOutcome::TooShort;
    return result;
  }
  const std::optional<std::string> block =
      ReadBytesAt(path, std::ios::out, *length - kTagBlockSize, kTagBlockSize);
  if (!block) return result;
  if (!HasTagMarker(*block)) {
    result.outcome = TagOutcome::NoTag;
    return result;
  }
  result.outcome = TagOutcome::TagFound;
  result.tag = ParseTagBlock(*block);
  return result;
}

TagResult WriteTag(const std::string& path, const Id3v1Tag& typed, TagMode mode) {
  TagResult result{TagOutcome::Failed, typed};
  const std::optional<Length> length = FileLength(path);
  if (!length) return result;
  if (*length < kTagBlockSize) {
    if (mode == TagMode::Replace) result.outcome = TagOutcome::TooShort;
    return result;
  }
  const Length oldBlock = *length - kTagBlockSize;
  const std::optional<std::string> marker =
      ReadBytesAt(path, std::ios::in, oldBlock, kTagMarkerSize);
  if (!marker) return result;
  const bool tagged = HasTagMarker(*marker);
  if (tagged && mode == TagMode::RefuseIfTagged) {
    result.outcome = TagOutcome::Refused;
    return result;
  }
  BuiltTagBlock block = BuildTagBlock(typed);
  result.tag = std::move(block.shown);
  if (!AppendBlock(path, *length, block.bytes)) return result;
  if (tagged && !WriteBytesAt(path, oldBlock, kBlankBlock)) return result;
  result.outcome = TagOutcome::Written;
  return result;
}

TagResult RemoveTag(const std::string& path, TagMode mode) {
  TagResult result;
  const std::optional<Length> length = FileLength(path);
  if (!length) return result;
  if (*length < kTagBlockSize) {
    if (mode == TagMode::Replace) result.outcome = TagOutcome::TooShort;
    return result;
  }
  // The window's read may be old: a file that has no tag now (rewritten by another program since)
  // keeps its last 128 bytes, which are audio.
  const std::optional<std::string> marker =
      ReadBytesAt(path, std::ios::out, *length - kTagBlockSize, kTagMarkerSize);
  if (!marker) return result;
  if (HasTagMarker(*marker) && !WriteBytesAt(path, *length - kTagBlockSize, kBlankBlock))
    return result;
  result.outcome = TagOutcome::Removed;
  return result;
}

}  // namespace corvelle
