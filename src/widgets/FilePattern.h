// A file list's pattern: wildcards matched without regard to case.
#pragma once

#include <QString>
#include <QStringList>

namespace corvelle {

class FilePattern {
 public:
  // One wildcard or several separated by ";" ("*.wav", "l3e*", "*.mp3;*.mp2"); "*" stands for
  // any run of characters, "?" for one. An empty text matches every name.
  explicit FilePattern(const QString& text = QStringLiteral("*"));

  const QString& text() const { return text_; }
  bool matches(const QString& fileName) const;

 private:
  QString text_;
  QStringList wildcards_;  // case-folded
};

}  // namespace corvelle
