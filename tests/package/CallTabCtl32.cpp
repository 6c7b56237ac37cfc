// Loads a libtabctl32.so by its path and calls one entry point: "register" or "unregister".
// Prints the status and exits with it (or 100 when the library or entry point is missing).
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: call_tabctl32 LIBRARY register|unregister\n");
    return 100;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 100;
  }
  const char* name = std::strcmp(argv[2], "register") == 0 ? "DllRegisterServer" : "DllUnregisterServer";
  auto* entry = reinterpret_cast<std::int32_t (*)()>(dlsym(library, name));
  if (entry == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 100;
  }
  const std::int32_t status = entry();
  std::printf("%s: %d\n", name, static_cast<int>(status));
  return static_cast<int>(status);
}
