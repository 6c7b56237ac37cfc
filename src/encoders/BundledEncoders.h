// The folder of the tool set's own four encoders, found from where a program of it lies.
#pragma once

#include <filesystem>
#include <optional>

namespace corvelle {

// The program file names of our own encoders, as they are built and installed.
inline constexpr const char* kBundledEncoderFiles[] = {"l3enc", "tompg", "dwav2mp3", "BladeEnc"};

// The folder that holds at least one of our encoders as an executable file: the program's own
// folder (an install puts everything in one bin folder), else ../../tools/encoders from it (a
// program in the build tree's src/<name> or tests/<name>). nullopt when neither holds one.
std::optional<std::filesystem::path> BundledEncoderFolder(const std::filesystem::path& programFolder);

}  // namespace corvelle
