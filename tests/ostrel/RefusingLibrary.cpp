// A library that refuses to register and lacks the entry point for unregistering.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t DllRegisterServer(void) { return 1; }
