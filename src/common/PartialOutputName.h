// The hidden name under which an encoder writes an output until it is complete.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvelle {

// ".NAME.PID.N.part" for the output file name NAME (cut to 200 bytes, so that a name near the
// file system's limit still leaves room), in the output's own folder: the encoders write there
// and rename into place only when the file is complete; the run removes those that a killed
// encoder left.
std::string PartialOutputName(const std::string& outputFileName, std::int64_t processId,
                              std::uint64_t counter);

// True when entryName is a name that PartialOutputName gives for outputFileName.
bool IsPartialOutputOf(const std::string& entryName, const std::string& outputFileName);

// The output file name inside a partial name (".S~1.mp3.4711.0.part" gives "S~1.mp3"); empty
// for any other name. An output name cut to 200 bytes comes back cut.
std::string OutputNameOfPartial(const std::string& entryName);

// The process id of the encoder that writes a partial name; nullopt for any other name.
std::optional<std::int64_t> WriterOfPartial(const std::string& entryName);

}  // namespace corvelle
