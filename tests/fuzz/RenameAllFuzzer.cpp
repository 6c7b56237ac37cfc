// Any tags on a folder of files, renamed one after another as Rename all does: every file keeps its
// bytes under a name of its own, and the walk's memory of taken suffixes changes no name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/RenameNoReplace.h"
#include "tags/Id3v1Tag.h"
#include "tags/Renamer.h"

using namespace corvelle;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFiles = 8;

RenamePattern PatternOf(std::string_view bytes) {
  RenamePattern pattern;
  for (int slot = 0; slot < kRenameSlotCount; ++slot) {
    const auto b = static_cast<unsigned char>(bytes[static_cast<std::size_t>(slot)]);
    pattern.SetField(slot, (b & 0x7f) % 6);
    pattern.SetActive(slot, (b & 0x80) != 0);
  }
  pattern.SetBetweenTagsPosition(static_cast<unsigned char>(bytes[6]) % 6);
  pattern.SetInsideTagPosition(static_cast<unsigned char>(bytes[7]) % 6);
  pattern.EnsureOneActive();
  return pattern;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder's files by name, with their bytes.
std::map<std::string, std::string> Listing(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = FileBytes(entry.path());
  return files;
}

// Writes the files, renames each in turn, and gives the outcomes with the names taken.
std::vector<std::string> RenameAll(const fs::path& folder, const std::vector<std::string>& names,
                                   const std::vector<std::string>& files, const RenamePattern& pattern,
                                   bool withMemory) {
  fs::remove_all(folder);
  fs::create_directory(folder);
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < files.size(); ++i) {
    paths.push_back((folder / names[i]).string());
    std::ofstream(paths.back(), std::ios::binary) << files[i];
  }
  RenameWalk walk;
  std::vector<std::string> results;
  for (const std::string& path : paths) {
    const RenameByTagResult result =
        RenameByTag(path, pattern, TagMode::Replace, RenameNoReplace, withMemory ? &walk : nullptr);
    FUZZ_CHECK(result.outcome == RenameByTagOutcome::Renamed || result.outcome == RenameByTagOutcome::LeftInPlace,
               "a file of " + fs::path(path).filename().string() + " was not renamed");
    results.push_back(result.outcome == RenameByTagOutcome::Renamed ? fs::path(result.newPath).filename().string()
                                                                    : "left in place");
  }
  return results;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Eight bytes of settings, the number of files and for each its name and tag block, the blocks.
  if (size < 9 + kTagBlockSize) return 0;
  const std::string_view bytes = fuzz::AsText(data, size);
  const RenamePattern pattern = PatternOf(bytes);
  const std::size_t count = 2 + data[8] % (kMaxFiles - 1);
  if (size < 9 + count + kTagBlockSize) return 0;
  const std::string_view blocks = bytes.substr(9 + count);
  const std::size_t blockCount = blocks.size() / kTagBlockSize;
  std::vector<std::string> names, files;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t choice = data[9 + i];
    // Files named as a stem and its suffixes free those names for the later files of the walk.
    const std::string number = std::to_string(i);
    names.push_back((choice & 0x80) ? (i == 0 ? "f.mp3" : "f_" + number + ".mp3") : "f" + number + ".mp3");
    std::string block(blocks.substr(((choice & 0x7f) % blockCount) * kTagBlockSize, kTagBlockSize));
    block.replace(0, kTagMarkerSize, kTagMarker, kTagMarkerSize);
    files.push_back("\xFF\xFB" + number + block);  // a different file each, the same tag
  }

  const fs::path withWalk = fuzz::Folder::Path() / "walk";
  const fs::path alone = fuzz::Folder::Path() / "alone";
  const std::vector<std::string> walked = RenameAll(withWalk, names, files, pattern, true);
  const std::vector<std::string> single = RenameAll(alone, names, files, pattern, false);
  for (std::size_t i = 0; i < count; ++i)
    FUZZ_CHECK(walked[i] == single[i], "file " + std::to_string(i) + " became " + fuzz::Escaped(walked[i]) +
                                           " in the walk, " + fuzz::Escaped(single[i]) + " alone");

  // Nothing lost or overwritten: the folder holds every file's bytes once.
  std::multiset<std::string> before(files.begin(), files.end()), after;
  for (const auto& [name, content] : Listing(withWalk)) after.insert(content);
  FUZZ_CHECK(before == after, std::to_string(after.size()) + " files of " + std::to_string(count) + " are left whole");
  return 0;
}
