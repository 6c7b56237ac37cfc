// The genre names and codes, and the two list orders.
#include "tags/GenreTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace corvelle {
namespace {

// Corvelle's list, position by position.
constexpr std::array<Genre, GenreTable::kSize> kCorvelleOrder = {{
    {"Acid", 34},
    {"Acid Jazz", 74},
    {"Acid Punk", 73},
    {"Acoustic", 99},
    {"Alternative", 20},
    {"Alternative Rock", 40},
    {"Ambient", 26},
    {"Avantgarde", 90},
    {"Bass", 41},
    {"Bebob", 85},
    {"Big Band", 96},
    {"Bluegrass", 89},
    {"Blues", 0},
    {"Booty Bass", 107},
    {"Cabaret", 65},
    {"Celtic", 88},
    {"Chamber Music", 104},
    {"Chanson", 102},
    {"Chorus", 97},
    {"Christian Rap", 61},
    {"Classic Rock", 1},
    {"Classical", 32},
    {"Club", 112},
    {"Comedy", 57},
    {"Country", 2},
    {"Cult", 58},
    {"Dance", 3},
    {"Darkwave", 50},
    {"Death Metal", 22},
    {"Disco", 4},
    {"Dream", 55},
    {"Easy Listening", 98},
    {"Electronic", 52},
    {"Ethnic", 48},
    {"Eurodance", 54},
    {"Euro-Techno", 25},
    {"Fast Fusion", 84},
    {"Folk", 80},
    {"Folklore", 115},
    {"Folk-Rock", 81},
    {"Funk", 5},
    {"Fusion", 30},
    {"Game", 36},
    {"Gangsta", 59},
    {"Gospel", 38},
    {"Gothic", 49},
    {"Gothic Rock", 91},
    {"Grunge", 6},
    {"Hard Rock", 79},
    {"Hip-Hop", 7},
    {"House", 35},
    {"Humour", 100},
    {"Industrial", 19},
    {"Instrumental", 33},
    {"Instrumental Pop", 46},
    {"Instrumental Rock", 47},
    {"Jazz", 8},
    {"Jazz & Funk", 29},
    {"Jungle", 63},
    {"Latin", 86},
    {"Lo-Fi", 71},
    {"Meditative", 45},
    {"Metal", 9},
    {"Musical", 77},
    {"National Folk", 82},
    {"Native US", 64},
    {"New Age", 10},
    {"New Wave", 66},
    {"Noise", 39},
    {"Oldies", 11},
    {"Opera", 103},
    {"Other", 12},
    {"Polka", 75},
    {"Pop", 13},
    {"Pop-Funk", 62},
    {"Pop-Folk", 53},
    {"Porn Groove", 109},
    {"Pranks", 23},
    {"Primus", 108},
    {"Progressive Rock", 92},
    {"Psychadelic", 67},
    {"Psychedelic Rock", 93},
    {"Punk", 43},
    {"R&B", 14},
    {"Rap", 15},
    {"Rave", 68},
    {"Reggae", 16},
    {"Retro", 76},
    {"Revival", 87},
    {"Rock", 17},
    {"Rock & Roll", 78},
    {"Samba", 114},
    {"Satire", 110},
    {"Showtunes", 69},
    {"Ska", 21},
    {"Slow Jam", 111},
    {"Slow Rock", 95},
    {"Sonata", 105},
    {"Soul", 42},
    {"Sound Clip", 37},
    {"Soundtrack", 24},
    {"Southern Rock", 56},
    {"Space", 44},
    {"Speech", 101},
    {"Swing", 83},
    {"Symphonic Rock", 94},
    {"Symphony", 106},
    {"Tango", 113},
    {"Techno", 18},
    {"Techno-Industrial", 51},
    {"Top 40", 60},
    {"Trailer", 70},
    {"Trance", 31},
    {"Tribal", 72},
    {"Trip-Hop", 27},
    {"Vocal", 28},
}};

// A sorted list compares names without regard to case and passes over hyphens and
// apostrophes, so "Pop-Folk" sorts as "popfolk", ahead of "popfunk".
std::string ListSortKey(std::string_view name) {
  std::string key;
  for (const char c : name) {
    // Only these two characters are dropped; blanks and "&" stay in the key and count in the
    // order, so "Classic Rock" comes before "Classical" because a blank sorts below "a".
    if (c == '-' || c == '\'') continue;
    // std::tolower is undefined for negative values other than EOF, so a char that may be signed
    // goes through unsigned char first.
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// Strict ordering for std::sort. Names with equal keys, as "Lo-Fi" and "LoFi" would be, fall back
// to the raw bytes, so their order does not depend on the sort, which is not stable.
bool ListSortsBefore(const Genre& a, const Genre& b) {
  const std::string keyA = ListSortKey(a.name);
  const std::string keyB = ListSortKey(b.name);
  if (keyA != keyB) return keyA < keyB;
  return a.name < b.name;
}

// Takes the entries by value, so the caller's list keeps its own order while the copy is sorted.
std::vector<Genre> SortedAsList(std::vector<Genre> entries) {
  std::sort(entries.begin(), entries.end(), ListSortsBefore);
  return entries;
}

}  // namespace

// Both tables are built on the first call and live until the program ends, so the returned
// reference stays valid. An order other than Frondel gets the Corvelle table.
const GenreTable& GenreTable::ForList(GenreListOrder order) {
  static const GenreTable corvelle(std::vector<Genre>(kCorvelleOrder.begin(), kCorvelleOrder.end()));
  // Must stay below corvelle, whose entries it copies. Sorting swaps just one pair: "Pop-Funk"
  // (62) is at position 74 and "Pop-Folk" (53) at 75 in corvelle, the reverse here.
  static const GenreTable frondel(SortedAsList(corvelle.entries_));
  return order == GenreListOrder::Frondel ? frondel : corvelle;
}

// Goes through the position, yet the name is the same in both lists, as sorting moves name and
// code together.
std::optional<std::string_view> GenreTable::NameOfCode(long long code) const {
  const std::optional<int> position = PositionOfCode(code);
  // Tests for presence, not for zero: position 0 is a real entry, "Acid".
  if (!position) return std::nullopt;
  return entries_[static_cast<std::size_t>(*position)].name;
}

// Linear search, since neither list is ordered by code: code 0 is at position 12. The code stays a
// long long, so 300 finds nothing instead of wrapping to 44, "Space".
std::optional<int> GenreTable::PositionOfCode(long long code) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [code](const Genre& genre) { return genre.code == code; });
  if (found == entries_.end()) return std::nullopt;
  return static_cast<int>(found - entries_.begin());
}

std::optional<std::uint8_t> GenreTable::CodeAt(int position) const {
  // The negative test has to come before the cast to size_t below, which would turn -1 into a huge
  // index.
  if (position < 0 || position >= static_cast<int>(entries_.size())) return std::nullopt;
  return entries_[static_cast<std::size_t>(position)].code;
}

}  // namespace corvelle
