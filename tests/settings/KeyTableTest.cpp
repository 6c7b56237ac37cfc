// The key table of corvelle.ini: its keys, lengths, defaults and read order.
#include "settings/KeyTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "settings/SettingsFile.h"

namespace corvelle {
namespace {

// The size is asserted first, so a table of the wrong length ends the test before the row checks.
TEST(KeyTable, HoldsAll43KeysOnceInRowOrder) {
  const auto table = CorvelleKeyTable();
  ASSERT_EQ(table.size(), 43u);
  std::set<std::pair<std::string_view, std::string_view>> seen;
  std::set<int> rows;
  // Zero lies below the first real row, so the first key passes the order check. Keys may share a
  // row, hence "not less" and not "greater".
  int previousRow = 0;
  for (const SettingKey& k : table) {
    // Section and key are compared as a pair because a key name such as CRC occurs in more than
    // one section.
    EXPECT_TRUE(seen.insert({k.section, k.key}).second) << k.section << "/" << k.key;
    EXPECT_GE(k.row, previousRow) << k.key;
    EXPECT_LE(k.defaultValue.size(), k.max) << k.key;
    previousRow = k.row;
    rows.insert(k.row);
  }
  // 33 different whole numbers with 1 as the least and 33 as the greatest leave no gap.
  EXPECT_EQ(rows.size(), 33u);
  EXPECT_EQ(*rows.begin(), 1);
  EXPECT_EQ(*rows.rbegin(), 33);
}

TEST(KeyTable, SlotKeysReadAllID3TagThenAllActiveTag) {
  const auto table = CorvelleKeyTable();
  // The groups fill indexes 23 to 28 and 29 to 34, so a key inserted before them shifts these
  // numbers.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(table[23 + i].key, "ID3Tag" + std::to_string(i));
    EXPECT_EQ(table[29 + i].key, "ActiveTag" + std::to_string(i));
    EXPECT_EQ(table[23 + i].section, "MP3_Rename");
    EXPECT_EQ(table[29 + i].max, 1u);
  }
}

TEST(KeyTable, FindsByExactNames) {
  struct Expected {
    std::string_view section, key;
    std::size_t max;
    std::string_view defaultValue;
    int row;
  };
  // CRC and Bitrate each appear under two sections with different defaults, so a lookup by key
  // name alone would fail.
  const Expected rows[] = {
      {"Options", "L3encpath", kStoredPathMax, "false", 1},
      {"Options", "Savepath", kStoredPathMax, "c:", 3},
      {"Options", "CRC", 4, "-crc", 4},
      {"Options", "Bitrate", 10, "-br 112000", 8},
      {"BladeEnc_Options", "CRC", 4, "", 11},
      {"BladeEnc_Options", "Copyright_TAG", 8, "", 13},
      {"BladeEnc_Options", "TaskPriority", 13, "-prio=Idle", 16},
      {"TOMPG_Options", "Bitrate", 5, "-B64", 17},
      {"DWAV2MP3_Options", "AcmGui", 8, "", 23},
      {"MP3_Rename", "ActiveTag5", 1, "", 25},
      {"GUI", "Effect_On_Start_And_Shutdown", 5, "True", 26},
      {"MP3_Rename", "2ndSeparator", 1, "", 31},
      {"Options", "LastGenre", 3, "12", 33},
  };
  for (const Expected& e : rows) {
    const SettingKey& k = FindSettingKey(e.section, e.key);
    EXPECT_EQ(k.section, e.section);
    EXPECT_EQ(k.key, e.key);
    EXPECT_EQ(k.max, e.max) << e.key;
    EXPECT_EQ(k.defaultValue, e.defaultValue) << e.key;
    EXPECT_EQ(k.row, e.row) << e.key;
    // Capacity leaves one place beyond the longest value: "-crc" has max 4 and capacity 5.
    EXPECT_EQ(Capacity(k), e.max + 1);
  }
  // Row 0 marks a key that was not found. Case matters in this lookup, unlike in
  // SettingsFile::Read, and a key known in one section is not found under another.
  EXPECT_EQ(FindSettingKey("Options", "crc").row, 0);
  EXPECT_EQ(FindSettingKey("GUI", "CRC").row, 0);
}

TEST(KeyTable, ReadWithTheKeysCapacityCutsToMax) {
  const SettingsFile file =
      SettingsFile::FromText("[BladeEnc_Options]\nCopyright_TAG=-copyright\n");
  const SettingKey& k = FindSettingKey("BladeEnc_Options", "Copyright_TAG");
  EXPECT_EQ(file.Read(k.section, k.key, k.defaultValue, Capacity(k)), "-copyrig");
}

}  // namespace
}  // namespace corvelle
