// The texts of the output folder frame.
#include "corvelle/OutputFolderText.h"

#include <string>

#include "common/NumberFormat.h"
#include "common/StringReplace.h"
#include "widgets/LocaleNumbers.h"
#include "widgets/QtText.h"

namespace corvelle {
namespace {

constexpr float kWarningBelowMegabytes = 6.0F;
constexpr int kCaptionLimit = 50;

}  // namespace

// 6291456 bytes give exactly 6.0. A failed query gives about -0.00000095, a negative figure that
// FreeSpaceFigure turns into zero and FreeSpaceLabelText counts as low space.
float FreeSpaceMegabytes(std::optional<std::uint64_t> freeBytes) {
  const double bytes = freeBytes ? static_cast<double>(*freeBytes) : -1.0;
  return static_cast<float>(bytes / 1048576.0);
}

QString FreeSpaceFigure(float megabytes, const QLocale& locale) {
  // The -1 of a failed query is a fraction of a byte: shown as zero, not as "-0.00".
  const double shown = megabytes < 0.0F ? 0.0 : static_cast<double>(megabytes);
  return ToQString(TwoDecimals(shown, LocaleSeparators(locale)));
}

QString FreeSpaceNormalText(float megabytes, const QLocale& locale) {
  return FreeSpaceFigure(megabytes, locale) + QStringLiteral(" MB");
}

FreeSpaceText FreeSpaceLabelText(float megabytes, const QLocale& locale) {
  // Strictly below: 6.0 itself gets the plain form. A failed query is under the limit too, so it
  // reads as zero megabytes, bold and with the warning.
  if (megabytes < kWarningBelowMegabytes)
    return {FreeSpaceFigure(megabytes, locale) + QStringLiteral(" MB  (Warning!)"), true};
  return {FreeSpaceNormalText(megabytes, locale), false};
}

QString OutputFolderCaption(const QString& outputFolder, const QString& listPath) {
  // Counted in characters, so a cut never splits one.
  const QList<uint> characters = outputFolder.toUcs4();
  // The length tested is that of the held folder, while the text shown is the list's path. 50
  // characters still take this branch; with 51 the caption shows the first 50 and the dots.
  if (characters.size() <= kCaptionLimit) return QStringLiteral("Output Folder: ") + listPath;
  const QList<uint> head = characters.first(kCaptionLimit);
  return QStringLiteral("Output Folder: ") +
         QString::fromUcs4(reinterpret_cast<const char32_t*>(head.constData()), head.size()) +
         QStringLiteral(" .....");
}

QString CleanedFolderName(const QString& typed) {
  std::string name = typed.toStdString();
  // Removed one kind at a time, so "AC/DC: Live" becomes "ACDC Live". A name made of these
  // characters alone comes back empty, and Command15_Click then creates no folder.
  for (const char* character : {"/", "\\", ":", "*", "?", "\"", "<", ">", "|"})
    name = dustr_sReplaceAll(name, character, "", true);
  return QString::fromStdString(name);
}

}  // namespace corvelle
