// The 43 keys of corvelle.ini: section, name, Max and default of every key.
#include "settings/KeyTable.h"

#include <array>

namespace corvelle {
namespace {

constexpr std::array<SettingKey, 43> kKeys{{
    {"Options", "L3encpath", kStoredPathMax, "false", 1},
    {"Options", "Readpath", kStoredPathMax, "c:", 2},
    {"Options", "Savepath", kStoredPathMax, "c:", 3},
    {"Options", "CRC", 4, "-crc", 4},
    {"Options", "HQ", 3, "", 5},
    {"Options", "Downmix", 3, "", 6},
    {"Options", "Encoder", 19, "", 7},
    {"Options", "Bitrate", 10, "-br 112000", 8},
    {"BladeEnc_Options", "Bitrate", 4, "-128", 9},
    {"BladeEnc_Options", "Mono", 5, "", 10},
    {"BladeEnc_Options", "CRC", 4, "", 11},
    {"BladeEnc_Options", "Private_TAG", 8, "", 12},
    {"BladeEnc_Options", "Copyright_TAG", 8, "", 13},
    {"BladeEnc_Options", "Original_TAG", 9, "-original", 14},
    {"BladeEnc_Options", "Copy_TAG", 5, "", 15},
    {"BladeEnc_Options", "TaskPriority", 13, "-prio=Idle", 16},
    {"TOMPG_Options", "Bitrate", 5, "-B64", 17},
    {"TOMPG_Options", "Mode", 3, "", 18},
    {"TOMPG_Options", "Layer", 3, "", 19},
    {"TOMPG_Options", "Subbands", 4, "", 20},
    {"TOMPG_Options", "ModelPerFrame", 3, "", 21},
    {"TOMPG_Options", "Algorithm", 3, "", 22},
    {"DWAV2MP3_Options", "AcmGui", 8, "", 23},
    {"MP3_Rename", "ID3Tag0", 1, "", 24},
    {"MP3_Rename", "ID3Tag1", 1, "", 24},
    {"MP3_Rename", "ID3Tag2", 1, "", 24},
    {"MP3_Rename", "ID3Tag3", 1, "", 24},
    {"MP3_Rename", "ID3Tag4", 1, "", 24},
    {"MP3_Rename", "ID3Tag5", 1, "", 24},
    {"MP3_Rename", "ActiveTag0", 1, "", 25},
    {"MP3_Rename", "ActiveTag1", 1, "", 25},
    {"MP3_Rename", "ActiveTag2", 1, "", 25},
    {"MP3_Rename", "ActiveTag3", 1, "", 25},
    {"MP3_Rename", "ActiveTag4", 1, "", 25},
    {"MP3_Rename", "ActiveTag5", 1, "", 25},
    {"GUI", "Effect_On_Start_And_Shutdown", 5, "True", 26},
    {"GUI", "Color_Mode", 5, "True", 27},
    {"Options", "Only_Add_16Bit_Files", 5, "False", 28},
    {"Options", "Run_Encoder_Minimized", 5, "True", 29},
    {"MP3_Rename", "1stSeparator", 1, "", 30},
    {"MP3_Rename", "2ndSeparator", 1, "", 31},
    {"Options", "REMEMBER_LAST_ID3SETTINGS", 5, "False", 32},
    {"Options", "LastGenre", 3, "12", 33},
}};

// Row 0 matches no restore rule, and max 0 gives capacity 1, so a read through this key yields
// empty text.
constexpr SettingKey kUnknownKey{"", "", 0, "", 0};

}  // namespace

std::span<const SettingKey> CorvelleKeyTable() { return kKeys; }

const SettingKey& FindSettingKey(std::string_view section, std::string_view key) {
  for (const SettingKey& k : kKeys) {
    // Both names must match because key names repeat: "Bitrate" stands in three sections, with
    // rows 8, 9 and 17.
    if (k.section == section && k.key == key) return k;
  }
  return kUnknownKey;
}

}  // namespace corvelle
