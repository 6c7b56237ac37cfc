// Interrupt and terminate signals turned into a flag that running encodes poll.
#pragma once

namespace corvelle {

// Catches SIGINT, SIGTERM and SIGHUP; a caught signal sets the flag instead of killing the
// process, so each encode can remove its unfinished output first. SIGPIPE is ignored.
void InstallCancelSignals();
bool CancelRequested();
// The caught signal (0 when none); ends the process by it with the default action.
int CaughtSignal();
[[noreturn]] void DieByCaughtSignal();

}  // namespace corvelle
