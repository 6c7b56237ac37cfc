// Any bytes as a WAV file, encoded whole as Layer I, II or III with settings from the input: either a
// stream of whole frames with the asked header bits that decodes to the source's length, or a
// one-line error and no file left in the folder.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "EncodeFile.h"
#include "fuzz/FuzzSupport.h"
#include "tools/Mp3Inspect.h"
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

  // Every byte belongs to a frame, and each frame carries what was asked.
  const test::FrameWalk walk = test::WalkFrames(output);
  FUZZ_CHECK(!walk.frames.empty() && walk.bytesWalked == walk.fileSize,
             std::to_string(walk.fileSize - walk.bytesWalked) + " bytes after the frames: " + outcome.message);
  bool summary = false;
  const test::FrameHeader* first = nullptr;
  for (const test::FrameHeader& frame : walk.frames) {
    summary = summary || frame.summaryFrame;
    if (frame.summaryFrame) continue;
    if (!first) first = &frame;
    FUZZ_CHECK(frame.layer == settings.layer && frame.version == first->version &&
                   frame.sampleRate == first->sampleRate && frame.crc == settings.crc &&
                   frame.copyright == settings.copyright && frame.original == settings.original &&
                   frame.privateBit == settings.privateBit,
               "a frame's header differs from the settings: " + outcome.message);
  }
  FUZZ_CHECK(first != nullptr, "no audio frame: " + outcome.message);

  // The stream decodes to the source's length, within two frames (the last frame's padding, and
  // the one more frame that libmp3lame adds for its transform's overlap), and the encoder's
  // delay where no summary frame tells the decoder to cut it. libmpg123 reads no stream of a single frame: it
  // wants a second header to trust the first.
  std::size_t audioFrames = 0;
  for (const test::FrameHeader& frame : walk.frames) audioFrames += frame.summaryFrame ? 0 : 1;
  if (audioFrames < 2) return 0;
  const auto audio = test::Decode(output);
  FUZZ_CHECK(audio.has_value() && audio->sampleRate == first->sampleRate &&
                 audio->channels == (first->mode == test::kMono ? 1 : 2),
             "the stream does not decode as its frames say: " + outcome.message);
  const auto wave = OpenWave(source);
  const int samplesPerFrame = settings.layer == 3 && first->version != 10 ? 576 : 1152;
  // libmp3lame resamples by itself, and from a very low source rate its flush makes up to two
  // frames of silence more than its summary frame counts (the lame program does the same).
  const bool lameResamples = settings.layer == 3 && first->sampleRate != static_cast<int>(wave->Format().sampleRate);
  const int allowance =
      (lameResamples ? 5 : 2) * samplesPerFrame + (settings.layer == 3 && !summary ? 1105 : 0);
  const double seconds = static_cast<double>(audio->Frames()) / audio->sampleRate;
  const double sourceSeconds = static_cast<double>(wave->FrameCount()) / wave->Format().sampleRate;
  FUZZ_CHECK(std::fabs(seconds - sourceSeconds) <= static_cast<double>(allowance) / audio->sampleRate,
             std::to_string(seconds) + " s decoded from a source of " + std::to_string(sourceSeconds) +
                 " s: " + outcome.message);
  return 0;
}
