// Decoding an MP3 file whole, to tell that an encoder's output is real audio of the right length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvelle::testing {

struct DecodedMp3 {
  long rate = 0;
  int channels = 0;
  std::uint64_t frames = 0;  // samples per channel
};

// nullopt when the file does not decode.
std::optional<DecodedMp3> DecodeMp3(const std::string& path);

}  // namespace corvelle::testing
