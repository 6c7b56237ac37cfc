// The WAV format inspection: the format line, the add button and the verdict for an encoder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wav/RiffReader.h"
#include "wav/WaveFormat.h"

namespace corvelle {

// A modal message box: OK only, no icon (style 0), titled with the program's name.
struct InspectionMessage {
    std::string text;
    std::string title = "Corvelle";
    int style = 0;
};

// What one inspection asks the window to do. After a message the label and the add button
// stay as they were.
struct WaveInspection {
    bool accepted = false;                   // the verdict
    std::optional<InspectionMessage> message;
    std::optional<std::string> formatLabel;  // new caption of Label12
    bool enableAddButton = false;            // enable Command1; false leaves it as it was
};

// The format line and verdict for a decoded format, without the file.
struct FormatJudgement {
    std::string label;
    bool accepted = false;
};

// Judges a format for EncoderName (compared exactly; unknown names are treated like
// "Denial DWAV2MP3") and applies the 16-bit rule when onlyAdd16Bit is exactly "True".
FormatJudgement JudgeWaveFormat(const WaveFormat& format, const std::string& encoderName,
                                const std::string& onlyAdd16Bit);

// Holds the inspection's file and chunk block, which the main window owns; nothing is held
// between two inspections.
class WaveFormatCheck {
public:
    // Reads the "fmt " chunk of the file at path and judges it. Only chunk headers and the
    // "fmt " data are read; the file is closed again on every way out.
    WaveInspection CheckWaveFormat(const std::string& path, const std::string& encoderName,
                                   const std::string& onlyAdd16Bit);
    // Closes the file and frees the chunk block, whichever is held.
    void CleanUp();
    bool HoldsResources() const { return file_.IsOpen() || !block_.empty(); }

private:
    WaveInspection Fail(std::string text);

    RiffReader file_;
    std::vector<unsigned char> block_;
};

}  // namespace corvelle
