// Appending, replacing and clearing the entries of List2 and List3 together.
#include "corvelle/Mp3Lists.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace corvelle {
namespace {

// Makes each change to List2 and List3 under a signal blocker, so both stay equal row for row and
// neither announces it. Mp3Lists owns no widgets and reads from List3 alone. Mp3ListsFeed gathers
// paths in front of it and passes them on in batches, timed from its last flush. SelectedRow
// serves the removal here and callers that need a selected entry, not merely a current one.
void RemoveEntry(QListWidget* list, int index) {
  const QSignalBlocker quiet(list);
  // Asked before takeItem, which can make a neighbouring entry current.
  const bool wasSelected = SelectedRow(list) == index;
  // takeItem gives up ownership, so the entry must be deleted here.
  delete list->takeItem(index);
  if (wasSelected) {
    list->clearSelection();
    list->setCurrentRow(-1);
  }
}

}  // namespace

Mp3Lists::Mp3Lists(QListWidget* list2, QListWidget* list3) : list2_(list2), list3_(list3) {
  // Every entry is one line in one font: the views need not measure each entry, so appending
  // thousands of paths stays cheap.
  for (QListWidget* list : {list2_, list3_}) list->setUniformItemSizes(true);
}

int Mp3Lists::Count() const { return list3_->count(); }

QString Mp3Lists::At(int index) const {
  const QListWidgetItem* item = list3_->item(index);
  return item != nullptr ? item->text() : QString();
}

void Mp3Lists::Append(const QString& path) {
  for (QListWidget* list : {list2_, list3_}) {
    const QSignalBlocker quiet(list);
    list->addItem(path);
  }
}

void Mp3Lists::Append(const QStringList& paths) {
  if (paths.isEmpty()) return;
  for (QListWidget* list : {list2_, list3_}) {
    const QSignalBlocker quiet(list);
    list->addItems(paths);
  }
}

void Mp3Lists::Replace(int index, const QString& path) {
  if (index < 0 || index >= Count()) return;
  for (QListWidget* list : {list2_, list3_}) RemoveEntry(list, index);
  Append(path);
}

void Mp3Lists::Clear() {
  for (QListWidget* list : {list2_, list3_}) {
    const QSignalBlocker quiet(list);
    list->clear();
  }
}

Mp3ListsFeed::Mp3ListsFeed(Mp3Lists& lists, int intervalMs)
    : lists_(lists), intervalMs_(intervalMs) {}

void Mp3ListsFeed::Add(const QString& path) {
  pending_ << path;
  // The clock is invalid until the first flush. No timer runs: a path added 40 ms after a flush
  // waits for a later Add or Flush.
  if (!sinceFlush_.isValid() || sinceFlush_.elapsed() >= intervalMs_) Flush();
}

void Mp3ListsFeed::Flush() {
  if (pending_.isEmpty()) return;
  lists_.Append(pending_);
  pending_.clear();
  sinceFlush_.start();
}

int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item != nullptr && item->isSelected() ? list->row(item) : -1;
}

}  // namespace corvelle
