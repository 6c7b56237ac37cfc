// One lock around encoder set-up: the libraries fill shared tables the first time they start.
#pragma once

#include <mutex>

namespace corvelle {

std::mutex& EncoderSetupLock();

}  // namespace corvelle
