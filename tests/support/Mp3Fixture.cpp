// Writing and reading the fake MP3 files of the tests.
#include "support/Mp3Fixture.h"

#include <fstream>
#include <iterator>

namespace corvelle::fixture {
namespace {

// Cutting comes before filling, so the result is exactly `width` bytes: with width 4 and a blank
// fill, "19" gains two blanks and "20011" becomes "2001".
std::string Field(const std::string& bytes, std::size_t width, char fill) {
  std::string field = bytes.substr(0, width);
  field.resize(width, fill);
  return field;
}

}  // namespace

std::string Mp3AudioBytes(std::size_t size) {
  static const std::string kFrameHeader = "\xFF\xFB\x90\x64";
  // Below four bytes the header itself is cut, and the loop adds nothing.
  std::string bytes = kFrameHeader.substr(0, size);
  // Since i goes on from 4, the first pattern byte is 0x84. The remainder is at most 0x7E, so the
  // pattern peaks at 0xFE and never repeats the header's 0xFF.
  for (std::size_t i = bytes.size(); i < size; ++i) {
    // Rising bytes from 0x80 never spell "TAG" and skip the blank.
    bytes += static_cast<char>(0x80 + i % 0x7F);
  }
  return bytes;
}

void WriteMp3File(const std::filesystem::path& path, std::size_t audioSize,
                  const std::string& tagBlock) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = Mp3AudioBytes(audioSize) + tagBlock;
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TagBlockBytes(const std::string& marker, const std::string& title,
                          const std::string& artist, const std::string& album,
                          const std::string& year, const std::string& comment,
                          std::uint8_t genre, char fill) {
  // The widths add up to 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 only because each field has its exact
  // size, whatever the caller passes.
  return Field(marker, 3, fill) + Field(title, 30, fill) + Field(artist, 30, fill) +
         Field(album, 30, fill) + Field(year, 4, fill) + Field(comment, 30, fill) +
         static_cast<char>(genre);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace corvelle::fixture
