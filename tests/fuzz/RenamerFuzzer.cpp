// Any tag bytes and any renamer settings: the name RenameByTag gives and the preview sample hold no
// character a file system forbids, no control character, and fit in one name (255 bytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Utf8.h"
#include "fuzz/FuzzSupport.h"
#include "tags/Id3v1Tag.h"
#include "tags/RenameName.h"
#include "tags/Renamer.h"

using namespace corvelle;

namespace {

constexpr std::size_t kNameMax = 255;  // bytes in one name on Linux file systems

// The renamer's settings from the first bytes: each slot's field and box, both separators. Bytes
// outside the lists' ranges test the setters' own bounds.
RenamePattern PatternOf(std::string_view bytes) {
  RenamePattern pattern;
  auto byte = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
  for (int slot = 0; slot < kRenameSlotCount; ++slot) {
    const unsigned char b = byte(static_cast<std::size_t>(slot));
    pattern.SetField(slot, (b & 0x7f) % 9 - 1);  // -1..7: two positions outside the list
    pattern.SetActive(slot, (b & 0x80) != 0);
  }
  pattern.SetBetweenTagsPosition(byte(6) % 8 - 1);
  pattern.SetInsideTagPosition(byte(7) % 8 - 1);
  pattern.EnsureOneActive();
  return pattern;
}

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

void CheckName(std::string_view name, const char* what) {
  FUZZ_CHECK(name.size() <= kNameMax, std::string(what) + " of " + std::to_string(name.size()) + " bytes: " +
                                          fuzz::Escaped(name));
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t at = i;
    char32_t c = 0;
    FUZZ_CHECK(NextUtf8CodePoint(name, i, c), std::string(what) + " is not UTF-8 at byte " + std::to_string(at) +
                                                 ": " + fuzz::Escaped(name));
    const bool control = c < 0x20 || (c >= 0x7f && c <= 0x9f);
    const bool forbidden = c < 0x80 && std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
    FUZZ_CHECK(!control && !forbidden, std::string(what) + " holds " + CodePoint(c) + " at byte " +
                                           std::to_string(at) + ": " + fuzz::Escaped(name));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::AsText(data, size);
  const RenamePattern pattern = PatternOf(bytes);
  CheckName(PreviewName(pattern), "the preview");

  // The file: the input as it is, its last 128 bytes made a tag block (short inputs padded).
  std::string file(bytes);
  if (file.size() < kTagBlockSize) file.resize(kTagBlockSize, '\0');
  file.replace(file.size() - kTagBlockSize, kTagMarkerSize, kTagMarker, kTagMarkerSize);
  const std::string path = fuzz::WriteFile("Source.MP3", file);

  std::string target;
  const NoReplaceRename record = [&target](const std::string&, const std::string& to) {
    target = to;
    return RenameOutcome::Renamed;
  };
  const RenameByTagResult result = RenameByTag(path, pattern, TagMode::Replace, record);
  if (result.outcome == RenameByTagOutcome::LeftInPlace) return 0;  // the name it already bears
  FUZZ_CHECK(result.outcome == RenameByTagOutcome::Renamed,
             "no name for this tag; the rename was asked for " + fuzz::Escaped(target));
  const std::string folder = fuzz::Folder::Path().string() + "/";
  FUZZ_CHECK(target.compare(0, folder.size(), folder) == 0, "another folder: " + fuzz::Escaped(target));
  CheckName(std::string_view(target).substr(folder.size()), "the new name");
  return 0;
}
