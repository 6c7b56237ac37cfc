// The genre names, codes and the two list orders.
#include "tags/GenreTable.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace corvelle {
namespace {

// Checks the two genre lists against fixed samples, against each other and through their lookups.
// Both accessors fetch a table through ForList, and the tests either run the same assertions over
// both or compare them entry by entry. The second list is measured against the first, so the
// samples that pin the first list's order also support the second.
const GenreTable& Corvelle() { return GenreTable::ForList(GenreListOrder::Corvelle); }
const GenreTable& Frondel() { return GenreTable::ForList(GenreListOrder::Frondel); }

TEST(GenreTable, HoldsEachCodeFrom0To115Once) {
  for (const GenreTable* table : {&Corvelle(), &Frondel()}) {
    std::set<int> codes;
    for (const Genre& genre : table->Entries()) codes.insert(genre.code);
    // 116 entries with 116 distinct codes rule out duplicates. With 115 as the largest, codes that
    // start at 0 must then fill the range without a gap.
    EXPECT_EQ(table->Entries().size(), 116u);
    EXPECT_EQ(codes.size(), 116u);
    EXPECT_EQ(*codes.rbegin(), 115);
  }
}

TEST(GenreTable, CorvelleListKeepsItsFixedOrder) {
  struct Entry {
    int position;
    std::string name;
    int code;
  };
  const Entry entries[] = {
      {0, "Acid", 34},        {12, "Blues", 0},        {35, "Euro-Techno", 25},
      {39, "Folk-Rock", 81},  {57, "Jazz & Funk", 29}, {71, "Other", 12},
      {73, "Pop", 13},        {74, "Pop-Funk", 62},    {75, "Pop-Folk", 53},
      {80, "Psychadelic", 67}, {83, "R&B", 14},        {115, "Vocal", 28},
  };
  for (const Entry& e : entries) {
    const Genre& genre = Corvelle().Entries()[static_cast<std::size_t>(e.position)];
    EXPECT_EQ(genre.name, e.name) << e.position;
    EXPECT_EQ(genre.code, e.code) << e.position;
  }
}

TEST(GenreTable, FrondelListDiffersOnlyInPopFolkComingFirst) {
  const auto corvelle = Corvelle().Entries();
  const auto frondel = Frondel().Entries();
  ASSERT_EQ(frondel.size(), corvelle.size());
  for (std::size_t i = 0; i < corvelle.size(); ++i) {
    // Swaps 74 and 75 and leaves any other position as it is: entry 74 is compared with 75, entry
    // 73 with 73.
    const std::size_t same = i == 74 ? 75 : i == 75 ? 74 : i;
    EXPECT_EQ(frondel[i].name, corvelle[same].name) << i;
    EXPECT_EQ(frondel[i].code, corvelle[same].code) << i;
  }
  // Names the entry outright, so the swap is pinned even if both lists changed together.
  EXPECT_EQ(frondel[74].name, "Pop-Folk");
}

TEST(GenreTable, LooksUpNamesPositionsAndCodes) {
  struct Lookup {
    int code;
    std::string name;
    int corvellePosition;
    int frondelPosition;
  };
  const Lookup lookups[] = {
      {12, "Other", 71, 71},      {40, "Alternative Rock", 5, 5}, {53, "Pop-Folk", 75, 74},
      {62, "Pop-Funk", 74, 75},   {64, "Native US", 65, 65},      {100, "Humour", 51, 51},
  };
  for (const Lookup& l : lookups) {
    EXPECT_EQ(Corvelle().NameOfCode(l.code), l.name);
    EXPECT_EQ(Frondel().NameOfCode(l.code), l.name);
    EXPECT_EQ(Corvelle().PositionOfCode(l.code), l.corvellePosition) << l.name;
    EXPECT_EQ(Frondel().PositionOfCode(l.code), l.frondelPosition) << l.name;
    EXPECT_EQ(Corvelle().CodeAt(l.corvellePosition), l.code) << l.name;
    EXPECT_EQ(Frondel().CodeAt(l.frondelPosition), l.code) << l.name;
  }
  for (const GenreTable* table : {&Corvelle(), &Frondel()}) {
    EXPECT_EQ(table->CodeAt(GenreTable::kResetPosition), GenreTable::kResetCode);
    // The last value is 268, which would turn into the valid code 12 if a lookup narrowed it to
    // one byte.
    for (const long long code : {-1LL, 116LL, 255LL, 256LL + 12}) {
      EXPECT_FALSE(table->NameOfCode(code)) << code;
      EXPECT_FALSE(table->PositionOfCode(code)) << code;
    }
    EXPECT_FALSE(table->CodeAt(-1));
    // Positions end at 115, so 116 is the first one past the list.
    EXPECT_FALSE(table->CodeAt(116));
  }
}

}  // namespace
}  // namespace corvelle
