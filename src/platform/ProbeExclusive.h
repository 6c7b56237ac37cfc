// The exclusive-open probe that tells whether an encoder has finished writing a file.
#pragma once

#include <string>

namespace corvelle {

enum class ExclusiveProbe { Finished, StillWriting, Missing };

// Opens the file for reading and asks for an exclusive lock without waiting, then closes it at
// once. Our encoders hold LOCK_EX on the file they write until it is complete, so a refused
// lock means still writing. A file that exists but cannot be opened counts as still writing
// too (the caller's time limit decides); Missing when there is no such file.
ExclusiveProbe ProbeExclusive(const std::string& path);

}  // namespace corvelle
