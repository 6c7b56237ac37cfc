// Any bytes as a WAV file, encoded whole as Layer I, II or III with settings from the input: either a
// complete MPEG stream at the output path, or a one-line error and no file left in the folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "EncodeFile.h"
#include "fuzz/FuzzSupport.h"
#include "wav/WaveFile.h"

using namespace corvelle;

namespace {

constexpr int kBitrates[] = {8, 32, 64, 96, 128, 160, 192, 256, 320, 384, 448};

// A second of sound is enough to pass every block boundary of the encode loop; longer sources
// (a 1 Hz rate makes four thousand seconds of a small file) only slow the run down.
bool ShortEnough(const std::string& path) {
  const auto wave = OpenWave(path);
  return !wave || wave->Format().sampleRate == 0 || wave->FrameCount() <= wave->Format().sampleRate;
}

EncodeSettings SettingsOf(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
  EncodeSettings settings;
  settings.layer = 1 + (a & 3) % 3;
  settings.bitrateKbps = kBitrates[c % std::size(kBitrates)];
  settings.bitratePerChannel = (a & 0x20) != 0;
  settings.mode = static_cast<ChannelMode>(b % 5);
  settings.version = static_cast<MpegVersionChoice>((b / 5) % 3);
  settings.crc = (b & 0x10) != 0;
  settings.copyright = (b & 0x20) != 0;
  settings.original = (b & 0x40) != 0;
  settings.privateBit = (b & 0x80) != 0;
  settings.lameQuality = (a & 0x40) ? kLameFastQuality : kLameDefaultQuality;
  settings.layer2PsyModel = (a >> 7) ? 1 : 3;
  return settings;
}

std::set<std::string> FolderEntries() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(fuzz::Folder::Path()))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = fuzz::WriteFile("source.wav", fuzz::AsText(data, size));
  const std::string output = (fuzz::Folder::Path() / "out.mp3").string();
  std::filesystem::remove(output);
  if (!ShortEnough(source)) return 0;

  // The settings come from the last three bytes, which mutations reach as well.
  auto fromEnd = [&](std::size_t i) -> std::uint8_t { return size > i ? data[size - 1 - i] : 0; };
  const EncodeSettings settings = SettingsOf(fromEnd(0), fromEnd(1), fromEnd(2));
  const EncodeOutcome outcome = EncodeFile({source, output}, settings);
  FUZZ_CHECK(!outcome.interrupted, outcome.message);
  FUZZ_CHECK(!outcome.message.empty() && outcome.message.find('\n') == std::string::npos,
             fuzz::Escaped(outcome.message));
  if (!outcome.ok) {
    FUZZ_CHECK(FolderEntries() == std::set<std::string>{"source.wav"}, "a failed encode left a file: " + outcome.message);
    return 0;
  }
  FUZZ_CHECK(FolderEntries() == (std::set<std::string>{"source.wav", "out.mp3"}), "other files beside the output");
  std::ifstream in(output, std::ios::binary);
  unsigned char header[2] = {0, 0};
  in.read(reinterpret_cast<char*>(header), 2);
  FUZZ_CHECK(in && header[0] == 0xFF && (header[1] & 0xE0) == 0xE0,
             "the output does not start with an MPEG frame: " + outcome.message);
  return 0;
}
