// The WAV format inspection and the verdict table of the encoders.
#include "wav/CheckWaveFormat.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "encoders/EncoderName.h"

namespace corvelle {
namespace {

// Only the first 18 bytes are decoded; a longer block costs memory and changes nothing, so a
// huge declared size is not allocated.
constexpr std::uint32_t kMaxFormatBlock = 4096;

// Gives, for example, "Format: 44100Hz, 16bit, Stereo" for two channels. Only a count of exactly 1
// reads "Mono".
std::string Describe(std::string_view prefix, const WaveFormat& format, std::string_view suffix) {
    std::string text(prefix);
    text += std::to_string(format.sampleRate) + "Hz, " + std::to_string(format.bitsPerSample) + "bit, ";
    text += format.channels == 1 ? "Mono" : "Stereo";
    text += suffix;
    return text;
}

std::string Normal(const WaveFormat& format) { return Describe("Format: ", format, ""); }
std::string Incompatible(const WaveFormat& format, std::string_view suffix) {
    return Describe("Fmt: ", format, suffix);
}
const std::string kNotSupported = "Format: not supported!";

// Picks the caption and the verdict together, so a refused format still has a line to show. The
// 16-bit rule is not known here; JudgeWaveFormat applies it afterwards.
FormatJudgement JudgeByTable(const WaveFormat& format, EncoderKind kind) {
    const auto width = format.bitsPerSample;
    switch (kind) {
    case EncoderKind::L3enc:
        if (width == 16) return {Normal(format), true};
        if (width == 8) return {Incompatible(format, ", L3ENC incompatible"), false};
        return {kNotSupported, false};
    case EncoderKind::BladeEnc: {
        const auto rate = format.sampleRate;
        // The rate is tested before the width, so 22050 Hz with 24 bits gets the "incompat." line
        // and not kNotSupported.
        if (rate != 32000 && rate != 44100 && rate != 48000)
            return {Incompatible(format, ", BladeEnc incompat."), false};
        if (width == 8 || width == 16) return {Normal(format), true};
        return {kNotSupported, false};
    }
    // These kinds set no limits: the format falls through to the accepting return whatever its
    // rate or width.
    case EncoderKind::Tompg:
    case EncoderKind::Dwav2mp3:  // also every unknown name
        break;
    }
    return {Normal(format), true};
}

}  // namespace

FormatJudgement JudgeWaveFormat(const WaveFormat& format, const std::string& encoderName,
                                const std::string& onlyAdd16Bit) {
    FormatJudgement judgement = JudgeByTable(format, KindOf(encoderName));
    // The rule can only withdraw an acceptance, and the label stays as the table made it. An 8-bit
    // format that the table accepts keeps its "Format: " line but ends with accepted false.
    if (judgement.accepted && onlyAdd16Bit == "True" && format.bitsPerSample != 16)
        judgement.accepted = false;
    return judgement;
}

WaveInspection WaveFormatCheck::CheckWaveFormat(const std::string& path, const std::string& encoderName,
                                                const std::string& onlyAdd16Bit) {
    // Starts from an empty state. The failing returns below clean up through Fail, the successful
    // one by its own call.
    CleanUp();
    if (!file_.Open(path)) return Fail("1. mmioOpen failed");
    const auto form = file_.FindForm(ToFourCC("WAVE"));
    if (!form) return Fail("2. mmioDescend failed");
    const auto fmt = file_.FindSubChunk(*form, ToFourCC("fmt "));
    if (!fmt) return Fail("3. mmioDescend failed");

    // The block takes the declared size up to the limit: 18 declared bytes give 18, a million give
    // 4096. A declared size of 0 leaves it empty, so ReadAt returns 0 and the inspection ends with
    // the fourth message.
    block_.assign(std::min(fmt->declaredSize, kMaxFormatBlock), 0);
    const std::int64_t read = file_.ReadAt(fmt->dataOffset, block_.data(), block_.size());
    if (read <= 0) return Fail("4. mmioRead failed - " + std::to_string(read));

    // A chunk cut short by the end of the file leaves the rest of the zero-filled block as 0.
    const WaveFormat format = DecodeWaveFormat(block_.data(), block_.size());
    const FormatJudgement judgement = JudgeWaveFormat(format, encoderName, onlyAdd16Bit);
    // The format and the judgement hold their own values, so the block can go before the result is
    // built.
    CleanUp();

    WaveInspection inspection;
    inspection.accepted = judgement.accepted;
    inspection.formatLabel = judgement.label;
    // Set for a refused format too; the verdict travels separately in accepted.
    inspection.enableAddButton = true;
    return inspection;
}

void WaveFormatCheck::CleanUp() {
    file_.Close();
    block_.clear();
    // clear() alone keeps the vector's capacity; this asks for the memory to be given back as
    // well.
    block_.shrink_to_fit();
}

// Sets only the message. The other members keep their defaults, so the verdict is false and there
// is no new label.
WaveInspection WaveFormatCheck::Fail(std::string text) {
    CleanUp();
    WaveInspection inspection;
    inspection.message = InspectionMessage{std::move(text)};
    return inspection;
}

}  // namespace corvelle
