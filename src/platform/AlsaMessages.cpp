// The silent error handler of ALSA.
#include "platform/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <mutex>

namespace corvelle {
namespace {

void Ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaMessages() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(Ignore); });
}

}  // namespace corvelle
