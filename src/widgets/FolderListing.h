// What the folder and file lists show of a folder: its visible subfolders and files, in order.
#pragma once

#include <QString>
#include <QStringList>

#include "widgets/FilePattern.h"

namespace corvelle {

// A folder as the lists hold it: absolute, without "." and ".." steps or a trailing "/" ("/"
// stays "/"); empty for an empty text.
QString NormalFolder(const QString& folder);

// The order of the lists: letters compared without regard to case, ties broken exactly.
bool ListOrderLess(const QString& a, const QString& b);

// The names of a folder's subfolders; names starting with "." are hidden.
QStringList ListSubfolders(const QString& folder);

enum class ListedFiles { All, Executables };

// The names of a folder's files (links to files included) that match the pattern, with
// Executables only those this user may run; names starting with "." are hidden.
QStringList ListFiles(const QString& folder, const FilePattern& pattern,
                      ListedFiles listed = ListedFiles::All);

}  // namespace corvelle
