// The tab control library, loaded by name, and its two entry points.
#include "ostrel/RegistrationLibrary.h"

#include <dlfcn.h>

namespace corvelle::ostrel {
namespace {

// Keeps one dlopen handle for the object's life: Call loads the library while there is none, looks
// up the entry point and runs it, and the destructor closes the handle. LoaderMessage must follow
// the failed step directly, since dlerror hands out a message once and then clears it.
std::string LoaderMessage() {
  const char* message = dlerror();
  return message != nullptr ? message : "unknown loader error";
}

}  // namespace

RegistrationLibrary::~RegistrationLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

RegistrationCall RegistrationLibrary::Call(const char* entryPoint) {
  if (handle_ == nullptr) {
    dlerror();
    // RTLD_NOW resolves the library's undefined symbols here, so a missing function shows up as
    // NotLoaded instead of in the middle of a call.
    handle_ = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) return {RegistrationCall::Outcome::NotLoaded, 0, LoaderMessage()};
  }
  dlerror();
  void* symbol = dlsym(handle_, entryPoint);
  if (symbol == nullptr) return {RegistrationCall::Outcome::NoEntryPoint, 0, LoaderMessage()};
  using EntryPoint = std::int32_t (*)();
  return {RegistrationCall::Outcome::Called, reinterpret_cast<EntryPoint>(symbol)(), {}};
}

}  // namespace corvelle::ostrel
