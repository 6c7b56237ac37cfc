// The five boxes of the ID3 tag editor on the "&MP3 File(s)" tab, found by their names.
#pragma once

#include <QString>

#include <array>
#include <cstddef>

class QLineEdit;
class QWidget;

namespace corvelle {

// Text2 title, Text3 artist, Text4 album, Text5 year, Text6 comment.
class TagEditorBoxes {
 public:
  enum Box { kTitle, kArtist, kAlbum, kYear, kComment };
  static constexpr std::size_t kCount = 5;

  // "Text2" .. "Text6".
  static QString Name(Box box);

  TagEditorBoxes() = default;
  // The boxes under root (the main window, or any widget that holds them).
  explicit TagEditorBoxes(const QWidget* root);

  QLineEdit* operator[](Box box) const { return boxes_[box]; }
  auto begin() const { return boxes_.begin(); }
  auto end() const { return boxes_.end(); }

  void SetReadOnly(bool readOnly) const;

 private:
  std::array<QLineEdit*, kCount> boxes_{};
};

}  // namespace corvelle
