// The tab control library, loaded by name when a button first needs it, and its two entry points.
#pragma once

#include <cstdint>
#include <string>

namespace corvelle::ostrel {

inline constexpr const char* kTabControlLibrary = "libtabctl32.so";
inline constexpr const char* kRegisterEntryPoint = "DllRegisterServer";
inline constexpr const char* kUnregisterEntryPoint = "DllUnregisterServer";

// The outcome of one call: the library's status, or why it could not be called.
struct RegistrationCall {
  enum class Outcome { Called, NotLoaded, NoEntryPoint };
  Outcome outcome = Outcome::Called;
  std::int32_t status = 0;  // the entry point's result when Called; 0 means success
  std::string loaderMessage;  // the dynamic loader's words when not Called
};

class RegistrationLibrary {
 public:
  // Nothing is loaded yet: `name` goes through the normal library search at the first call.
  explicit RegistrationLibrary(std::string name = kTabControlLibrary) : name_(std::move(name)) {}
  ~RegistrationLibrary();
  RegistrationLibrary(const RegistrationLibrary&) = delete;
  RegistrationLibrary& operator=(const RegistrationLibrary&) = delete;

  const std::string& name() const { return name_; }

  // Loads the library unless it is loaded (a failed load is tried again next time) and calls
  // the entry point, which takes no arguments and returns a 32-bit status.
  RegistrationCall Call(const char* entryPoint);

 private:
  std::string name_;
  void* handle_ = nullptr;
};

}  // namespace corvelle::ostrel
