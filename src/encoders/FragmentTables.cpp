// The fixed tables that turn each option choice into its command-line fragment.
#include "encoders/FragmentTables.h"

namespace corvelle {

// Converts between list positions and fragments in both directions. The two Entry functions report
// a miss as nullopt, which FragmentAt and RestorePosition replace with the table's own fallback.
std::optional<std::string_view> EntryFragment(std::span<const ListEntry> entries, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) return std::nullopt;
  return entries[static_cast<std::size_t>(position)].fragment;
}

// The first match wins, so an empty fragment in kCombo3Entries gives 2 and not 3.
std::optional<int> EntryPosition(std::span<const ListEntry> entries, std::string_view fragment) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].fragment == fragment) return static_cast<int>(i);
  return std::nullopt;
}

// Position 9 yields "-prio=Idle" from kCombo11Table but an empty text from kCombo4Table.
std::string FragmentAt(const ListTable& table, int position) {
  return std::string(EntryFragment(table.entries, position).value_or(table.outsideFragment));
}

int RestorePosition(const ListTable& table, std::string_view fragment) {
  return EntryPosition(table.entries, fragment).value_or(table.restoreFallback);
}

const BitrateTable* BitrateTableFor(EncoderKind kind) {
  switch (kind) {
    case EncoderKind::L3enc: return &kL3encBitrateTable;
    case EncoderKind::Tompg: return &kTompgBitrateTable;
    case EncoderKind::BladeEnc: return &kBladeBitrateTable;
    case EncoderKind::Dwav2mp3: break;
  }
  // Callers must check for this before they use the table.
  return nullptr;
}

// The variants differ only for L3enc: entry 8 ("128") at start-up, entry 7 ("112") in the chooser.
int BitrateFallback(const BitrateTable& table, BitrateRestoreVariant variant) {
  return variant == BitrateRestoreVariant::Startup ? table.startupFallback : table.chooserFallback;
}

}  // namespace corvelle
