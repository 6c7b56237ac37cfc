// ALSA's own error messages on standard error, silenced: its return codes say what failed.
#pragma once

namespace corvelle {

// Once per process: a machine without sound would otherwise print a line on every look for
// its mixer.
void QuietAlsaMessages();

}  // namespace corvelle
