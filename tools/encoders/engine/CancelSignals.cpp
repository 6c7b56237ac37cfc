// The signal handlers behind the cancel flag.
#include "CancelSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace corvelle {
namespace {

std::atomic<int> caught{0};

void OnSignal(int number) { caught.store(number); }

}  // namespace

void InstallCancelSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
    // A reader that closed our standard output must not kill us while other outputs are half
    // written; the lost progress line is harmless.
    signal(SIGPIPE, SIG_IGN);
}

bool CancelRequested() { return caught.load(std::memory_order_relaxed) != 0; }

int CaughtSignal() { return caught.load(); }

void DieByCaughtSignal() {
    const int number = caught.load();
    signal(number, SIG_DFL);
    raise(number);
    _exit(128 + number);
}

}  // namespace corvelle
