// Building and parsing the 128 bytes of a tag block, without any file.
#pragma once

#include <string>
#include <string_view>

#include "tags/Id3v1Tag.h"

namespace corvelle {

struct BuiltTagBlock {
  std::string bytes;  // exactly kTagBlockSize bytes
  Id3v1Tag shown;     // the typed texts fitted to their fields, as the boxes show them after
};

// "TAG", title, artist, album, year, comment, each fitted to its width, then the genre byte.
BuiltTagBlock BuildTagBlock(const Id3v1Tag& typed);

// True when the block starts with "TAG", compared case-sensitively; nothing else is checked.
bool HasTagMarker(std::string_view block);

// The fields of a block of kTagBlockSize bytes as displayed; the marker is not looked at.
Id3v1Tag ParseTagBlock(std::string_view block);

}  // namespace corvelle
