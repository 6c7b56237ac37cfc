// Any bytes as a WAV file: the RIFF walk, the format verdict for each encoder, and the sample stream.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "encoders/EncoderName.h"
#include "fuzz/FuzzSupport.h"
#include "wav/CheckWaveFormat.h"
#include "wav/RiffReader.h"
#include "wav/WaveFile.h"

using namespace corvelle;

namespace {

// Takes one written file through three readings: the chunk walk, then an inspection for each
// encoder name with both 16-bit flags, then the sample stream. Input that is no WAVE form, or that
// does not open as a wave, ends its own reading quietly, so the other two still run.
void WalkChunks(const RiffReader& reader) {
  const auto form = reader.FindForm(ToFourCC("WAVE"));
  if (!form) return;
  FUZZ_CHECK(form->dataOffset + form->availableSize <= reader.FileSize(), "form runs past the file");
  for (const RiffChunk& chunk : reader.SubChunks(*form)) {
    // A chunk that declares 100 bytes with 10 left in the file may offer at most those 10.
    FUZZ_CHECK(chunk.availableSize <= chunk.declaredSize, FourCCText(chunk.id));
    FUZZ_CHECK(chunk.dataOffset + chunk.availableSize <= reader.FileSize(), FourCCText(chunk.id));
    const std::vector<unsigned char> data = reader.ReadChunk(chunk, 64);
    FUZZ_CHECK(data.size() <= chunk.availableSize, FourCCText(chunk.id));
    // The nested list is walked only for the walk itself; its chunks are not checked.
    if (chunk.id == ToFourCC("LIST")) reader.SubChunks(chunk);
  }
}

void ReadSamples(const std::string& path) {
  auto wave = OpenWave(path);
  if (!wave) return;
  FUZZ_CHECK(wave->DataOffset() + wave->DataSize() <= std::filesystem::file_size(path), "data past the file");
  std::vector<unsigned char> buffer(std::size_t{wave->Format().blockAlign} * 7);
  std::uint64_t frames = 0;
  for (;;) {
    // 16 frames arrive as 7, 7 and 2, then 0 ends the loop.
    const std::int64_t n = wave->ReadFrames(buffer.data(), 7);
    FUZZ_CHECK(n >= 0 && n <= 7, std::to_string(n));
    if (n == 0) break;
    frames += static_cast<std::uint64_t>(n);
  }
  FUZZ_CHECK(frames == wave->FrameCount(), std::to_string(frames) + " of " + std::to_string(wave->FrameCount()));
  // Half the size can fall inside a frame: 45 bytes give offset 22.
  wave->SeekData(wave->DataSize() / 2);
  wave->Read(buffer.data(), buffer.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteFile("source.wav", fuzz::AsText(data, size));

  RiffReader reader;
  FUZZ_CHECK(reader.Open(path), "cannot open the written file");
  WalkChunks(reader);
  reader.Close();

  WaveFormatCheck check;
  const std::string names[] = {std::string(kL3encName), std::string(kTompgName), std::string(kDwav2mp3Name),
                               std::string(kBladeEncName)};
  for (const std::string& name : names) {
    for (const char* only16 : {"True", "False"}) {
      const WaveInspection inspection = check.CheckWaveFormat(path, name, only16);
      // One checker serves all eight inspections, so nothing may stay open between them.
      FUZZ_CHECK(!check.HoldsResources(), "the inspection kept its file or block");
      FUZZ_CHECK(inspection.message.has_value() != inspection.formatLabel.has_value(),
                 "a message and a format line at once, or neither");
      // Accepted implies an enabled button; a refusal may leave it either way.
      FUZZ_CHECK(!inspection.accepted || inspection.enableAddButton, name);
    }
  }
  ReadSamples(path);
  return 0;
}
