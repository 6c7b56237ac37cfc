// The MPEG sample rate a source rate maps to when the stream's version is fixed.
#pragma once

#include "EncodeSettings.h"

namespace corvelle {

// MPEG-1: 32000, 44100 or 48000 Hz; MPEG-2: half of those. The rate of the source's own family
// (8000, 11025 or 12000 Hz multiples), else the lowest rate at or above the source, else the
// highest. Auto gives 0: the encoder picks.
int MpegSampleRate(int sourceRate, MpegVersionChoice version);

// Layers I and II: MPEG-1 unless MPEG-2 is asked.
inline MpegVersionChoice FixedMpegVersion(MpegVersionChoice asked) {
    return asked == MpegVersionChoice::Mpeg2 ? MpegVersionChoice::Mpeg2 : MpegVersionChoice::Mpeg1;
}

}  // namespace corvelle
