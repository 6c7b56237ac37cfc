// The two lists of made MP3 files, List2 on the MP3 tab and List3 on the Rename tab, kept equal.
#pragma once

#include <QString>

class QListWidget;

namespace corvelle {

// Every change goes to both lists, so they always hold the same full paths in the same order.
// Changes run no Click handler. An entry that is removed takes its selection with it: the list
// then has no selected entry, so no button acts on a file other than the one the tab showed.
class Mp3Lists {
 public:
  Mp3Lists(QListWidget* list2, QListWidget* list3);

  int Count() const;
  // The full path at a position; empty outside the lists.
  QString At(int index) const;

  void Append(const QString& path);
  // A renamed file: its entry goes, and its new path is appended at the end of both lists.
  void Replace(int index, const QString& path);
  void Clear();

 private:
  QListWidget* list2_;
  QListWidget* list3_;
};

// The position of a list's selected entry; -1 when none is selected.
int SelectedRow(const QListWidget* list);

}  // namespace corvelle
