// The byte layout of the tag block.
#include "tags/Id3v1Block.h"

#include <array>

#include "tags/TagText.h"

namespace corvelle {
namespace {

// Converts a tag to its block bytes and back, both driven by one table of member, offset and
// width. Building appends the fields in table order and ignores the offsets, while parsing cuts by
// offset. The two agree only while each offset equals the end of the field before.
struct TextField {
  std::string Id3v1Tag::*member;
  std::size_t offset;
  std::size_t width;
};

// In block order, so appending the fitted texts one after another lays the block out.
constexpr std::array<TextField, 5> kTextFields = {{
    {&Id3v1Tag::title, kTitleOffset, kTextFieldWidth},
    {&Id3v1Tag::artist, kArtistOffset, kTextFieldWidth},
    {&Id3v1Tag::album, kAlbumOffset, kTextFieldWidth},
    {&Id3v1Tag::year, kYearOffset, kYearFieldWidth},
    {&Id3v1Tag::comment, kCommentOffset, kTextFieldWidth},
}};

}  // namespace

BuiltTagBlock BuildTagBlock(const Id3v1Tag& typed) {
  BuiltTagBlock built;
  built.shown.genre = typed.genre;
  built.bytes.reserve(kTagBlockSize);
  built.bytes.append(kTagMarker, kTagMarkerSize);
  for (const TextField& field : kTextFields) {
    FittedTagText fitted = FitTagText(typed.*field.member, field.width);
    built.bytes += fitted.bytes;
    built.shown.*field.member = std::move(fitted.shown);
  }
  built.bytes += static_cast<char>(typed.genre);
  return built;
}

bool HasTagMarker(std::string_view block) {
  // substr clamps the length, so a block under three bytes compares unequal.
  return block.substr(0, kTagMarkerSize) == std::string_view(kTagMarker, kTagMarkerSize);
}

Id3v1Tag ParseTagBlock(std::string_view block) {
  Id3v1Tag tag;
  for (const TextField& field : kTextFields) {
    // substr throws std::out_of_range once an offset passes the end, so the block needs at least
    // 97 bytes.
    tag.*field.member = DisplayTagText(block.substr(field.offset, field.width));
  }
  // Without byte 127 the genre keeps its default, 12.
  if (block.size() > kGenreOffset) tag.genre = static_cast<std::uint8_t>(block[kGenreOffset]);
  return tag;
}

}  // namespace corvelle
