// A wait during which the window stays responsive.
#pragma once

namespace corvelle {

// Lets pending window events run until at least ms milliseconds have passed on a monotonic
// clock, sleeping in between (no busy wait). False when the program is closing and its event
// loops no longer run, so the wait ended before its time.
bool PauseMs(int ms);

}  // namespace corvelle
