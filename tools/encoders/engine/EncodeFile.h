// One source WAV file encoded into one MP3 file: the whole road from reading to the locked output.
#pragma once

#include <string>

#include "EncodeSettings.h"

namespace corvelle {

struct FileEncodeTask {
    std::string source;
    std::string output;
};

struct EncodeOutcome {
    bool ok = false;
    bool interrupted = false;  // stopped by a signal; the output was removed
    std::string message;       // the error line, or what was made
};

// Streams the source through the encoder in fixed-size blocks (memory does not grow with the
// file) into the locked output. On failure no file is left at the output path.
EncodeOutcome EncodeFile(const FileEncodeTask& job, const EncodeSettings& settings);

}  // namespace corvelle
