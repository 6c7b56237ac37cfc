// dwav2mp3's terminal menu: bitrate and channel mode chosen by number.
#pragma once

#include <iosfwd>
#include <string>

#include "EncodeSettings.h"

namespace corvelle {

struct AcmChoice {
    int bitrateKbps = 128;
    ChannelMode mode = ChannelMode::JointStereo;
};

// Shows the lists on `out` and reads the choices from `in`, one number per line. An empty line
// keeps the default, a wrong answer asks again, the end of input keeps the defaults. The mode
// list is left out when askMode is false (the output is mono anyway).
AcmChoice AskAcmMenu(std::istream& in, std::ostream& out, const std::string& source, const AcmChoice& defaults,
                     bool askMode);

}  // namespace corvelle
