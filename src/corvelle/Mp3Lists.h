// The two lists of made MP3 files, List2 on the MP3 tab and List3 on the Rename tab, kept equal.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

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
  // Many at once: each list lays its entries out once for the whole batch.
  void Append(const QStringList& paths);
  // A renamed file: its entry goes, and its new path is appended at the end of both lists.
  void Replace(int index, const QString& path);
  void Clear();

 private:
  QListWidget* list2_;
  QListWidget* list3_;
};

// Feeds delivered paths to the lists in batches: the first at once, then at most one batch per
// interval, so that a run delivering thousands of files lays the lists out a few times a
// second instead of after every file. Flush (or the end of the feed) appends the rest.
class Mp3ListsFeed {
 public:
  explicit Mp3ListsFeed(Mp3Lists& lists, int intervalMs = 100);
  ~Mp3ListsFeed() { Flush(); }
  Mp3ListsFeed(const Mp3ListsFeed&) = delete;
  Mp3ListsFeed& operator=(const Mp3ListsFeed&) = delete;

  void Add(const QString& path);
  void Flush();

 private:
  Mp3Lists& lists_;
  int intervalMs_;
  QStringList pending_;
  QElapsedTimer sinceFlush_;
};

// The position of a list's selected entry; -1 when none is selected.
int SelectedRow(const QListWidget* list);

}  // namespace corvelle
