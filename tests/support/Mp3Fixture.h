// Fake MP3 files for the tests: audio-like bytes, optionally followed by a 128-byte tag block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace corvelle::fixture {

// The bytes a fake MP3 file of `size` bytes starts with: a frame header, then a pattern that
// holds no "TAG" and no blank.
std::string Mp3AudioBytes(std::size_t size);

// Writes Mp3AudioBytes(audioSize) followed by `tagBlock` (may be empty), replacing the file.
void WriteMp3File(const std::filesystem::path& path, std::size_t audioSize,
                  const std::string& tagBlock = {});

// A 128-byte block laid out by hand: marker, the raw field bytes each padded with `fill` (or
// cut) to 30, 30, 30, 4 and 30 bytes, and the genre byte.
std::string TagBlockBytes(const std::string& marker, const std::string& title,
                          const std::string& artist, const std::string& album,
                          const std::string& year, const std::string& comment,
                          std::uint8_t genre, char fill = ' ');

// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace corvelle::fixture
