// The process-wide set-up lock of the encoder libraries.
#include "EncoderSetupLock.h"

namespace corvelle {

std::mutex& EncoderSetupLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace corvelle
