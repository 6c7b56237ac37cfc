// A file list's pattern.
#include "widgets/FilePattern.h"

namespace corvelle {
namespace {

// Wildcard match with one step of backtracking to the last "*".
bool WildcardMatches(const QString& wildcard, const QString& name) {
  // star is the place of the last "*" and resume the name position it is retried from. With
  // "*.mp3" and "a.b.mp3", the first "." matches but "b" is not "m", so the "*" takes one
  // character more until ".mp3" fits at position 3.
  qsizetype w = 0, n = 0, star = -1, resume = 0;
  while (n < name.size()) {
    if (w < wildcard.size() && (wildcard[w] == u'?' || wildcard[w] == name[n])) {
      ++w;
      ++n;
    } else if (w < wildcard.size() && wildcard[w] == u'*') {
      star = w++;
      resume = n;
    } else if (star >= 0) {
      w = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (w < wildcard.size() && wildcard[w] == u'*') ++w;
  // The name is used up; a trailing "*" may stand for nothing, so "l3e*" matches "l3e", but other
  // characters left over fail.
  return w == wildcard.size();
}

}  // namespace

FilePattern::FilePattern(const QString& text) : text_(text) {
  for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
    const QString wildcard = part.trimmed();
    if (!wildcard.isEmpty()) wildcards_ << wildcard.toCaseFolded();
  }
  // An empty text or one like " ; " leaves no wildcard.
  if (wildcards_.isEmpty()) wildcards_ << QStringLiteral("*");
}

bool FilePattern::matches(const QString& fileName) const {
  const QString folded = fileName.toCaseFolded();
  for (const QString& wildcard : wildcards_)
    if (WildcardMatches(wildcard, folded)) return true;
  return false;
}

}  // namespace corvelle
