// Mapping of source sample rates to MPEG-1 and MPEG-2 rates.
#include "MpegSampleRate.h"

namespace corvelle {

int MpegSampleRate(int sourceRate, MpegVersionChoice version) {
    if (version == MpegVersionChoice::Auto) return 0;
    int mpeg1 = 48000;
    if (sourceRate % 11025 == 0) mpeg1 = 44100;
    else if (sourceRate % 12000 == 0) mpeg1 = 48000;
    else if (sourceRate % 8000 == 0) mpeg1 = 32000;
    else if (sourceRate <= 32000) mpeg1 = 32000;
    else if (sourceRate <= 44100) mpeg1 = 44100;
    return version == MpegVersionChoice::Mpeg1 ? mpeg1 : mpeg1 / 2;
}

}  // namespace corvelle
