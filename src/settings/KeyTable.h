// The keys of corvelle.ini with their lengths and defaults, in the order Corvelle reads them.
#pragma once

#include <climits>
#include <cstddef>
#include <span>
#include <string_view>

#include "common/PathStyle.h"

namespace corvelle {

struct SettingKey {
  std::string_view section;
  std::string_view key;
  std::size_t max;  // longest value a read keeps
  std::string_view defaultValue;
  int row;  // row of the key table; the six ID3Tag and the six ActiveTag keys share one row each
};

// The Max of the three path keys (L3encpath, Readpath, Savepath): 254 where paths end there;
// here a path runs to PATH_MAX bytes with its NUL, and a shorter read would cut a deep folder
// and lose it.
inline constexpr std::size_t kStoredPathMax =
    kNativePathStyle == PathStyle::Windows ? 254 : PATH_MAX - 1;

// The section of the renamer's keys, which both programs read and write.
inline constexpr std::string_view kRenameSection = "MP3_Rename";

// Beyond the 43 keys: how many encoders a run starts at once ("0", or no key, for one per
// processing unit). Read after them, and written after them in a section of its own.
inline constexpr SettingKey kParallelJobsKey{"Encoding_Run", "Parallel_Jobs", 3, "0", 0};

// All 43 keys in read order; ID3Tag0..ID3Tag5 come before ActiveTag0..ActiveTag5.
std::span<const SettingKey> CorvelleKeyTable();

// The key of exactly that section and key name (case-sensitive). An unknown pair gives a key
// with empty names, max 0, an empty default and row 0.
const SettingKey& FindSettingKey(std::string_view section, std::string_view key);

// The buffer size a profile read of this key uses.
inline std::size_t Capacity(const SettingKey& k) { return k.max + 1; }

}  // namespace corvelle
