// MP3 decoding with libmpg123 for the end-to-end checks.
#include "run/DecodedMp3.h"

#include <mpg123.h>

#include <vector>

namespace corvelle::testing {

// Reads the file to its end through one mpg123 handle, counting decoded bytes and keeping no
// samples. A result comes back only when the library reports a regular end of stream after some
// sound.
std::optional<DecodedMp3> DecodeMp3(const std::string& path) {
  static const bool initialised = mpg123_init() == MPG123_OK;
  if (!initialised) return std::nullopt;
  int error = 0;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (handle == nullptr) return std::nullopt;
  std::optional<DecodedMp3> decoded;
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_open(handle, path.c_str()) == MPG123_OK &&
      mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK) {
    std::vector<unsigned char> buffer(1 << 16);
    std::uint64_t bytes = 0;
    int status = MPG123_OK;
    // A change of format is no error: mpg123 announces it with its own status and reading goes on.
    while (status == MPG123_OK || status == MPG123_NEW_FORMAT) {
      std::size_t done = 0;
      status = mpg123_read(handle, buffer.data(), buffer.size(), &done);
      bytes += done;
    }
    // Turns bytes into samples per channel: for 16-bit stereo, 176400 bytes / (2 * 2) = 44100
    // frames.
    const int sampleSize = mpg123_encsize(encoding);
    if (status == MPG123_DONE && bytes > 0 && sampleSize > 0)
      decoded = DecodedMp3{rate, channels, bytes / static_cast<std::uint64_t>(sampleSize * channels)};
  }
  mpg123_close(handle);
  mpg123_delete(handle);
  return decoded;
}

}  // namespace corvelle::testing
