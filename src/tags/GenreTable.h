// The 116 genres with their one-byte codes, in the order of each program's genre list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace corvelle {

struct Genre {
  std::string_view name;
  std::uint8_t code;
};

enum class GenreListOrder {
  Corvelle,  // the fixed order, "Pop-Funk" before "Pop-Folk"
  Frondel,   // as a sorted list orders the names, "Pop-Folk" before "Pop-Funk"
};

class GenreTable {
 public:
  static constexpr int kSize = 116;
  // The entry a reset selects, in both orders: "Other".
  static constexpr int kResetPosition = 71;
  static constexpr std::uint8_t kResetCode = 12;

  static const GenreTable& ForList(GenreListOrder order);

  // Every entry in list order; position i of the list is Entries()[i].
  std::span<const Genre> Entries() const { return entries_; }

  // Codes 116 to 255 (and any other number) are in no entry.
  std::optional<std::string_view> NameOfCode(long long code) const;
  // The first list position whose code equals the number.
  std::optional<int> PositionOfCode(long long code) const;
  std::optional<std::uint8_t> CodeAt(int position) const;

 private:
  explicit GenreTable(std::vector<Genre> entries) : entries_(std::move(entries)) {}

  std::vector<Genre> entries_;
};

}  // namespace corvelle
