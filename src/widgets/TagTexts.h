// The five texts of a tag as the editors' boxes show them, and the tag the boxes hold.
#pragma once

#include <QString>
#include <QVariant>

#include <array>

#include "tags/GenreTable.h"
#include "tags/Id3v1Tag.h"
#include "widgets/QtText.h"

namespace corvelle {

// Title, artist, album, year and comment, in the order of both editors' boxes.
inline std::array<QString, 5> TagTexts(const Id3v1Tag& tag) {
  return {ToQString(tag.title), ToQString(tag.artist), ToQString(tag.album), ToQString(tag.year),
          ToQString(tag.comment)};
}

// The tag as typed: the five box texts in the same order, and the genre list's entry data (its
// code; the reset genre when the list has no entry chosen).
inline Id3v1Tag TypedTag(const std::array<QString, 5>& texts, const QVariant& genreCode) {
  return {texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString(),
          texts[3].toStdString(), texts[4].toStdString(),
          static_cast<std::uint8_t>(genreCode.isValid() ? genreCode.toInt()
                                                        : GenreTable::kResetCode)};
}

}  // namespace corvelle
