// The texts of the output folder frame: the free-space figure, the frame caption, a new folder's name.
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace corvelle {

// The free bytes as the label shows them, in MB and single precision; a failed query counts as
// -1 byte.
float FreeSpaceMegabytes(std::optional<std::uint64_t> freeBytes);

// The figure with the locale's grouping and decimal sign, at least one integer digit and two
// decimals ("1,234.50" under an English locale). A failed query shows no minus sign.
QString FreeSpaceFigure(float megabytes, const QLocale& locale = QLocale());

struct FreeSpaceText {
  QString text;
  bool bold = false;
};

// The plain form: figure and " MB", whatever the figure.
QString FreeSpaceNormalText(float megabytes, const QLocale& locale = QLocale());

// The refreshed label: below 6 MB bold with " MB  (Warning!)", else the plain form.
FreeSpaceText FreeSpaceLabelText(float megabytes, const QLocale& locale = QLocale());

// "Output Folder: " and the folder list's path, or for a folder held longer than 50
// characters its first 50 characters and " .....".
QString OutputFolderCaption(const QString& outputFolder, const QString& listPath);

// A typed folder name without the characters no folder name may hold (/ \ : * ? " < > |).
QString CleanedFolderName(const QString& typed);

}  // namespace corvelle
