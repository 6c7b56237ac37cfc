// The ID3v1 block at the end of an MP3 file: its fields and their byte layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvelle {

// Texts are UTF-8 as a box shows them; in the file each is one Windows-1252 byte a character.
struct Id3v1Tag {
  std::string title;
  std::string artist;
  std::string album;
  std::string year;     // four characters in the file, not checked for digits
  std::string comment;  // all 30 bytes are comment; no track number is read or written
  std::uint8_t genre = 12;  // the code of "Other", the reset genre

  bool operator==(const Id3v1Tag&) const = default;
};

inline constexpr std::size_t kTagBlockSize = 128;
inline constexpr char kTagMarker[] = "TAG";
inline constexpr std::size_t kTagMarkerSize = 3;

inline constexpr std::size_t kTitleOffset = 3;
inline constexpr std::size_t kArtistOffset = 33;
inline constexpr std::size_t kAlbumOffset = 63;
inline constexpr std::size_t kYearOffset = 93;
inline constexpr std::size_t kCommentOffset = 97;
inline constexpr std::size_t kGenreOffset = 127;

inline constexpr std::size_t kTextFieldWidth = 30;  // title, artist, album, comment
inline constexpr std::size_t kYearFieldWidth = 4;

}  // namespace corvelle
