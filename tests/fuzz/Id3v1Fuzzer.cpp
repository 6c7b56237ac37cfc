// Any file and any typed texts through the ID3v1 codec: read, write in both modes, remove; a write
// then a read gives the texts the boxes show after the write, padded to their fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tags/Id3v1Block.h"
#include "tags/Id3v1File.h"
#include "tags/Windows1252.h"

using namespace corvelle;

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a field reads as after the write: the text shown, then the blanks the field was padded with.
std::string PaddedText(const std::string& shown, std::size_t width) {
  const std::size_t used = EncodeWindows1252(shown).size();
  FUZZ_CHECK(used <= width, fuzz::Escaped(shown));
  return shown + std::string(width - used, ' ');
}

void CheckReadAfterWrite(const std::string& path, const Id3v1Tag& shown) {
  const TagResult read = ReadTag(path);
  FUZZ_CHECK(read.outcome == TagOutcome::TagFound, "the written tag is not found");
  const Id3v1Tag& tag = read.tag;
  FUZZ_CHECK(tag.title == PaddedText(shown.title, kTextFieldWidth), fuzz::Escaped(tag.title));
  FUZZ_CHECK(tag.artist == PaddedText(shown.artist, kTextFieldWidth), fuzz::Escaped(tag.artist));
  FUZZ_CHECK(tag.album == PaddedText(shown.album, kTextFieldWidth), fuzz::Escaped(tag.album));
  FUZZ_CHECK(tag.year == PaddedText(shown.year, kYearFieldWidth), fuzz::Escaped(tag.year));
  FUZZ_CHECK(tag.comment == PaddedText(shown.comment, kTextFieldWidth), fuzz::Escaped(tag.comment));
  FUZZ_CHECK(tag.genre == shown.genre, std::to_string(tag.genre));
}

void CheckWrite(const std::string& path, const std::string& before, const Id3v1Tag& typed, TagMode mode) {
  fuzz::WriteFile("song.mp3", before);
  const bool tagged = before.size() >= kTagBlockSize && HasTagMarker(before.substr(before.size() - kTagBlockSize));
  const TagResult written = WriteTag(path, typed, mode);
  const std::string after = FileBytes(path);
  if (before.size() < kTagBlockSize) {
    FUZZ_CHECK(written.outcome == (mode == TagMode::Replace ? TagOutcome::TooShort : TagOutcome::Failed),
               "a short file");
    FUZZ_CHECK(after == before, "a short file changed");
    return;
  }
  if (tagged && mode == TagMode::RefuseIfTagged) {
    FUZZ_CHECK(written.outcome == TagOutcome::Refused, "a tagged file was not refused");
    FUZZ_CHECK(after == before, "a refused file changed");
    return;
  }
  FUZZ_CHECK(written.outcome == TagOutcome::Written, "the write failed");
  FUZZ_CHECK(after.size() == before.size() + kTagBlockSize, "the file did not grow by one block");
  const std::size_t old = before.size() - kTagBlockSize;
  const std::string expectedHead =
      tagged ? before.substr(0, old) + std::string(kTagBlockSize, ' ') : before;
  FUZZ_CHECK(after.compare(0, before.size(), expectedHead) == 0, "the bytes before the new tag changed");
  // The boxes show what the block holds: the typed texts cut to their fields.
  const BuiltTagBlock built = BuildTagBlock(typed);
  FUZZ_CHECK(written.tag == built.shown, "the shown texts are not the block's");
  FUZZ_CHECK(after.compare(before.size(), kTagBlockSize, built.bytes) == 0, "the block is not the one built");
  CheckReadAfterWrite(path, written.tag);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string whole(fuzz::AsText(data, size));

  // The file as it is: what a read finds is the block parsed from the last 128 bytes.
  const std::string path = fuzz::WriteFile("song.mp3", whole);
  const TagResult read = ReadTag(path);
  if (size < kTagBlockSize) {
    FUZZ_CHECK(read.outcome == TagOutcome::TooShort, "a short file");
  } else {
    const std::string block = whole.substr(size - kTagBlockSize);
    FUZZ_CHECK(read.outcome == (HasTagMarker(block) ? TagOutcome::TagFound : TagOutcome::NoTag), "the marker");
    if (read.outcome == TagOutcome::TagFound) FUZZ_CHECK(read.tag == ParseTagBlock(block), "the fields");
  }

  // Every byte but zero decodes to one character that encodes back to it.
  std::string noZero = whole.substr(0, 256);
  for (char& c : noZero)
    if (c == '\0') c = ' ';
  FUZZ_CHECK(EncodeWindows1252(DecodeWindows1252(noZero)) == noZero, fuzz::Escaped(noZero));

  // Typed texts from the input's start (any bytes, valid UTF-8 or not), the file from the rest.
  FuzzedDataProvider input(data, size);
  Id3v1Tag typed;
  typed.title = input.ConsumeRandomLengthString(48);
  typed.artist = input.ConsumeRandomLengthString(48);
  typed.album = input.ConsumeRandomLengthString(48);
  typed.year = input.ConsumeRandomLengthString(8);
  typed.comment = input.ConsumeRandomLengthString(48);
  typed.genre = input.ConsumeIntegral<std::uint8_t>();
  const std::string before = input.ConsumeRemainingBytesAsString();
  CheckWrite(path, before, typed, TagMode::RefuseIfTagged);
  CheckWrite(path, before, typed, TagMode::Replace);

  // Removing blanks the last 128 bytes in place while they hold a tag, and leaves a file
  // without one as it is (its last bytes are audio).
  for (const TagMode mode : {TagMode::RefuseIfTagged, TagMode::Replace}) {
    fuzz::WriteFile("song.mp3", before);
    const TagResult removed = RemoveTag(path, mode);
    const std::string after = FileBytes(path);
    if (before.size() < kTagBlockSize) {
      FUZZ_CHECK(after == before, "a short file changed");
      continue;
    }
    FUZZ_CHECK(removed.outcome == TagOutcome::Removed, "the removal failed");
    const std::string head = before.substr(0, before.size() - kTagBlockSize);
    const bool tagged = HasTagMarker(before.substr(before.size() - kTagBlockSize));
    FUZZ_CHECK(after == (tagged ? head + std::string(kTagBlockSize, ' ') : before),
               tagged ? "the removal wrote other bytes" : "a file without a tag changed");
    FUZZ_CHECK(ReadTag(path).outcome == TagOutcome::NoTag, "a tag after the removal");
  }
  return 0;
}
