// The fixed tables that turn each option choice into its command-line fragment.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "encoders/EncoderName.h"
#include "encoders/EncoderOptionSet.h"

namespace corvelle {

// Fragments of the check boxes and option buttons.
inline constexpr std::string_view kCrcFragment = "-crc";                    // Check2
inline constexpr std::string_view kHighQualityFragment = "-hq";             // Check1
inline constexpr std::string_view kHighQualityModelFragment = "-P2";        // Check1, too
inline constexpr std::string_view kDownmixFragment = "-dm";                 // Check3
inline constexpr std::string_view kMonoFragment = "-mono";                  // Check3, too
inline constexpr std::string_view kCopyrightFragment = "-copyright";        // Check10
inline constexpr std::string_view kPrivateFragment = "-private";            // Check11
inline constexpr std::string_view kOriginalFragment = "-original";          // Option3
inline constexpr std::string_view kCopyFragment = "-copy";                  // Option4
inline constexpr std::string_view kAcmGuiFragment = "-_acmgui";             // Option2

// One list entry: the text the list shows and the fragment it yields. Item data = position.
struct ListEntry {
  std::string_view shown;
  std::string_view fragment;
};

// The fragment at a position, or nullopt when the entries have no such position.
std::optional<std::string_view> EntryFragment(std::span<const ListEntry> entries, int position);

// The first position whose entry yields the fragment, or nullopt.
std::optional<int> EntryPosition(std::span<const ListEntry> entries, std::string_view fragment);

// A drop-down list with fixed entries.
struct ListTable {
  std::string_view control;          // "Combo4"
  std::string_view frameCaption;     // "Mode:"
  OptionField field;                 // the field its Click handler writes
  std::span<const ListEntry> entries;
  std::string_view outsideFragment;  // what a position outside the list yields
  int restoreFallback;               // the entry a stored text that no entry yields selects
};

// The fragment a position yields; positions outside the list yield outsideFragment.
std::string FragmentAt(const ListTable& table, int position);

// The entry a stored fragment selects on restore: the first entry yielding it, else
// restoreFallback (whose fragment the field then takes).
int RestorePosition(const ListTable& table, std::string_view fragment);

inline constexpr ListEntry kCombo4Entries[] = {
    {"Stereo", "-M0"}, {"Joint Stereo", "-M1"}, {"Dual", "-M2"}, {"Mono", "-M3"}, {"default", ""}};
inline constexpr ListEntry kCombo3Entries[] = {
    {"I", "-L1"}, {"II", "-L2"}, {"III", ""}, {"default", ""}};
inline constexpr ListEntry kCombo5Entries[] = {
    {"4", "-N4"}, {"8", "-N8"}, {"12", "-N12"}, {"16", "-N16"}, {"default", ""}};
inline constexpr ListEntry kCombo6Entries[] = {{"MPEG-1", "-A1"}, {"MPEG-2", "-A2"}, {"default", ""}};
inline constexpr ListEntry kCombo7Entries[] = {{"0", "-P0"}, {"1", "-P1"}, {"2", "-P2"}, {"default", ""}};
inline constexpr ListEntry kCombo11Entries[] = {
    {"Highest !!", "-prio=Highest"}, {"Higher !", "-prio=Higher"}, {"Normal", "-prio=Normal"},
    {"Lower", "-prio=Lower"},        {"Lowest", "-prio=Lowest"},   {"Idle", "-prio=Idle"}};

inline constexpr ListTable kCombo4Table{"Combo4", "Mode:", &EncoderOptionSet::TompgMode,
                                        kCombo4Entries, "", 4};
// An empty Layer restores "III" (entry 2), the first entry without a fragment.
inline constexpr ListTable kCombo3Table{"Combo3", "Layer:", &EncoderOptionSet::TompgLayer,
                                        kCombo3Entries, "", 2};
inline constexpr ListTable kCombo5Table{"Combo5", "Subbands in Stereo:",
                                        &EncoderOptionSet::TompgSubbands, kCombo5Entries, "", 4};
inline constexpr ListTable kCombo6Table{"Combo6", "Algorithm:", &EncoderOptionSet::TompgAlgorithm,
                                        kCombo6Entries, "", 2};
inline constexpr ListTable kCombo7Table{"Combo7", "Model per Frame:",
                                        &EncoderOptionSet::TompgModelPerFrame, kCombo7Entries, "", 3};
inline constexpr ListTable kCombo11Table{"Combo11", "Task Priority:",
                                         &EncoderOptionSet::TaskPriority, kCombo11Entries,
                                         "-prio=Idle", 5};

// The position of "Joint Stereo" in Combo4: the one mode that enables Combo5.
inline constexpr int kJointStereoPosition = 1;

// The bitrate entries of one encoder for the shared list Combo1.
struct BitrateTable {
  EncoderKind kind;
  OptionField field;  // L3encBitrate, TompgBitrate or BladeBitrate
  std::span<const ListEntry> entries;
  int startupFallback;  // entry selected at start for a stored text the table lacks
  int chooserFallback;  // the same when the encoder is chosen in the chooser
};

inline constexpr ListEntry kL3encBitrateEntries[] = {
    {"8", "-br 8000"},     {"16", "-br 16000"},   {"24", "-br 24000"},   {"32", "-br 32000"},
    {"56", "-br 56000"},   {"64", "-br 64000"},   {"96", "-br 96000"},   {"112", "-br 112000"},
    {"128", "-br 128000"}, {"192", "-br 192000"}, {"256", "-br 256000"}};
inline constexpr ListEntry kTompgBitrateEntries[] = {
    {"24", "-B24"}, {"32", "-B32"},   {"56", "-B56"},   {"64", "-B64"},
    {"96", "-B96"}, {"112", "-B112"}, {"128", "-B128"}, {"160", "-B160"}};
inline constexpr ListEntry kBladeBitrateEntries[] = {
    {"32", "-32"},   {"40", "-40"},   {"48", "-48"},   {"56", "-56"},   {"64", "-64"},
    {"80", "-80"},   {"96", "-96"},   {"112", "-112"}, {"128", "-128"}, {"160", "-160"},
    {"192", "-192"}, {"224", "-224"}, {"256", "-256"}, {"320", "-320"}};

inline constexpr BitrateTable kL3encBitrateTable{EncoderKind::L3enc, &EncoderOptionSet::L3encBitrate,
                                                 kL3encBitrateEntries, 8, 7};
inline constexpr BitrateTable kTompgBitrateTable{EncoderKind::Tompg, &EncoderOptionSet::TompgBitrate,
                                                 kTompgBitrateEntries, 3, 3};
inline constexpr BitrateTable kBladeBitrateTable{EncoderKind::BladeEnc,
                                                 &EncoderOptionSet::BladeBitrate,
                                                 kBladeBitrateEntries, 8, 8};

// The bitrate table of an encoder; nullptr for DWAV2MP3, which has no bitrate list.
const BitrateTable* BitrateTableFor(EncoderKind kind);

// Which restore picks the fallback entry: the start-up one or the chooser's.
enum class BitrateRestoreVariant { Startup, Chooser };

int BitrateFallback(const BitrateTable& table, BitrateRestoreVariant variant);

}  // namespace corvelle
