// The encode loop: read a block, downmix, resample where needed, encode, write under lock.
#include "EncodeFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "CancelSignals.h"
#include "FrameEncoder.h"
#include "LockedOutputFile.h"
#include "PcmBlockReader.h"
#include "Resampler.h"

namespace corvelle {
namespace {

// Large blocks keep the per-call overhead of the libraries out of the encoding time.
constexpr std::size_t kBlockFrames = 1152 * 64;

// At most two seconds of sound per block: what the libraries make of a block grows with the
// rate they code at, which for a very low source rate is far above the source's.
std::size_t BlockFrames(int sampleRate) {
    return std::clamp<std::size_t>(2 * static_cast<std::size_t>(sampleRate), 16, kBlockFrames);
}

EncodeOutcome Failure(std::string message) { return {false, false, std::move(message)}; }

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

void DownmixInPlace(std::vector<float>& samples) {
    const std::size_t frames = samples.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) samples[i] = 0.5f * (samples[2 * i] + samples[2 * i + 1]);
    samples.resize(frames);
}

}  // namespace

EncodeOutcome EncodeFile(const FileEncodeTask& job, const EncodeSettings& settings) {
    std::string error;
    auto reader = PcmBlockReader::Open(job.source, &error);
    if (!reader) return Failure(error);
    // Layer II would write an empty file, which the front-end counts as failed anyway.
    if (reader->FrameCount() == 0) return Failure("'" + job.source + "' holds no samples to encode");
    if (SameFile(job.source, job.output))
        return Failure("'" + job.output + "' is the source itself; name another output file");
    auto encoder = MakeFrameEncoder(settings);
    if (!encoder) return Failure("Layer " + std::to_string(settings.layer) + " is not available");

    const bool downmix = reader->Channels() == 2 && settings.mode == ChannelMode::Mono;
    const int channels = downmix ? 1 : reader->Channels();
    const int rate = encoder->InputRateFor(reader->SampleRate());
    if (auto why = encoder->Start({channels, rate})) return Failure("'" + job.source + "': " + *why);
    std::optional<Resampler> resampler;
    if (rate != reader->SampleRate()) resampler.emplace(channels, reader->SampleRate(), rate);

    auto output = LockedOutputFile::Create(job.output, &error);
    if (!output) return Failure(error);

    std::vector<float> samples, resampled;
    std::vector<unsigned char> bytes;
    const std::size_t blockFrames = BlockFrames(reader->SampleRate());
    auto encodeAndWrite = [&](const std::vector<float>& block) {
        bytes.clear();
        if (!encoder->Encode(block.data(), block.size() / channels, bytes)) {
            error = "'" + job.source + "': the encoder failed";
            return false;
        }
        return output->Write(bytes.data(), bytes.size(), &error);
    };
    for (;;) {
        if (CancelRequested()) return {false, true, "interrupted; '" + job.output + "' removed"};
        const std::int64_t frames = reader->Read(blockFrames, samples);
        if (frames < 0) return Failure("cannot read '" + job.source + "': read error");
        if (frames == 0) break;
        if (downmix) DownmixInPlace(samples);
        if (resampler) {
            resampler->Process(samples.data(), samples.size() / channels, resampled);
            if (!encodeAndWrite(resampled)) return Failure(error);
        } else if (!encodeAndWrite(samples)) {
            return Failure(error);
        }
    }
    if (resampler) {
        resampler->Finish(resampled);
        if (!encodeAndWrite(resampled)) return Failure(error);
    }
    bytes.clear();
    if (!encoder->Finish(bytes)) return Failure("'" + job.source + "': the encoder failed");
    if (!output->Write(bytes.data(), bytes.size(), &error)) return Failure(error);
    const std::vector<unsigned char> leading = encoder->FinalLeadingFrame();
    if (!leading.empty() && !output->WriteAt(0, leading.data(), leading.size(), &error)) return Failure(error);
    if (!output->Complete(&error)) return Failure(error);
    return {true, false, "'" + job.source + "' -> '" + job.output + "': " + encoder->Description()};
}

}  // namespace corvelle
