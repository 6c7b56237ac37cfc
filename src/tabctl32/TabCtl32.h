// The two self-registration entry points of libtabctl32.so, as Ostrel finds them by name.
#pragma once

#include <cstdint>

#define TABCTL32_EXPORT __attribute__((visibility("default")))

extern "C" {

// Adds the tool set's desktop entries and icons to the user's own data folder; 0 on success.
TABCTL32_EXPORT std::int32_t DllRegisterServer(void);
// Removes what DllRegisterServer wrote; 0 on success, non-zero when nothing was registered or a
// file stayed.
TABCTL32_EXPORT std::int32_t DllUnregisterServer(void);

}
