// The MP3 and Rename tabs' controls on a small tab control, with their two handler classes.
#pragma once

// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"
#include "tags/Id3v1File.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "corvelle/Mp3Lists.h"
#include "corvelle/Mp3Page.h"
#include "corvelle/RenamePage.h"
#include "corvelle/SourceWidgetChecks.h"
#include "corvelle/TestApp.h"
#include "platform/Fixtures.h"
#include "support/Mp3Fixture.h"
#include "tags/GenreTable.h"
#include "widgets/DialogRecorder.h"

#undef slots

namespace corvelle::testing {

// The controls by the names and kinds the main window gives them, the genre list and the
// field lists filled as it fills them; the handler classes are built on top as it builds them.
class Mp3TabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    root_ = std::make_unique<QWidget>();
    auto* sstab1 = Add(new QTabWidget(root_.get()), "SSTab1");
    sstab1->resize(600, 480);
    for (const char* caption : {"&wAV Source", "Enc&ode", "&MP3 File(s)", "R&ename"})
      sstab1->addTab(new QWidget, QString::fromLatin1(caption));
    QWidget* mp3 = sstab1->widget(2);
    QWidget* rename = sstab1->widget(3);

    Add(new QListWidget(mp3), "List2")->setGeometry(10, 10, 500, 120);
    for (const char* name : {"Text2", "Text3", "Text4", "Text5", "Text6"})
      Add(new QLineEdit(mp3), name)->setReadOnly(true);
    auto* combo2 = Add(new QComboBox(mp3), "Combo2");
    for (const Genre& genre : GenreTable::ForList(GenreListOrder::Corvelle).Entries())
      combo2->addItem(QString::fromUtf8(genre.name.data(), genre.name.size()), genre.code);
    combo2->setCurrentIndex(GenreTable::kResetPosition);
    for (const char* name : {"Command6", "Command7", "Command10", "Command11"})
      Add(new QPushButton(mp3), name);
    Find<QPushButton>("Command11")->setEnabled(false);

    Add(new QListWidget(rename), "List3")->setGeometry(10, 10, 500, 120);
    for (int k = 0; k < kRenameSlotCount; ++k) {
      auto* field = Add(new QComboBox(rename), QStringLiteral("Combo8_%1").arg(k));
      for (std::string_view text : kRenameFieldNames)
        field->addItem(QString::fromUtf8(text.data(), text.size()));
      Add(new QCheckBox(rename), QStringLiteral("Check4_%1").arg(k));
    }
    for (const char* name : {"Command12", "Command13"}) Add(new QPushButton(rename), name);
    Find<QPushButton>("Command12")->setEnabled(false);
    Find<QPushButton>("Command13")->setEnabled(false);
    Add(new QLineEdit(rename), "Text8")->setReadOnly(true);

    mp3Page_ = new Mp3Page(state_, root_.get(), programs_);
    renamePage_ = new RenamePage(state_, *mp3Page_, root_.get());
    root_->resize(620, 500);
    root_->show();
  }

  template <typename Widget>
  Widget* Add(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
  }
  template <typename Widget>
  Widget* Add(Widget* widget, const char* name) {
    return Add(widget, QString::fromLatin1(name));
  }
  template <typename Widget = QWidget>
  Widget* Find(const QString& name) const {
    return FindNamed<Widget>(root_.get(), name);
  }
  template <typename Widget = QWidget>
  Widget* Find(const char* name) const {
    return Find<Widget>(QString::fromLatin1(name));
  }

  QString Box(const char* name) const { return Find<QLineEdit>(name)->text(); }
  // The control's own state: a disabled tab makes every control on it unusable besides.
  bool Enabled(const char* name) const { return !Find(name)->testAttribute(Qt::WA_ForceDisabled); }
  QString GenreShown() const { return Find<QComboBox>("Combo2")->currentText(); }
  void Press(const char* name) { Find<QPushButton>(name)->click(); }

  // A mouse click on an entry of a list, as the user makes it: its tab comes to the front.
  void ClickEntry(const char* listName, int row) {
    auto* list = Find<QListWidget>(listName);
    Find<QTabWidget>("SSTab1")->setCurrentWidget(list->parentWidget());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }

  QStringList Entries(const char* listName) const {
    QStringList entries;
    const auto* list = Find<QListWidget>(listName);
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    return entries;
  }

  // An MP3 file in the scratch folder, with a blank-filled tag block unless the block is empty;
  // it is also appended to both lists, as the encoding run appends what it made.
  std::string Mp3(const std::string& name, const std::string& tagBlock = {}) {
    const std::string path = folder_ / name;
    fixture::WriteMp3File(path, 600, tagBlock);
    mp3Page_->lists().Append(QString::fromStdString(path));
    return path;
  }
  static std::string Block(const std::string& title, const std::string& artist = "Artist",
                           std::uint8_t genre = 17) {
    return fixture::TagBlockBytes("TAG", title, artist, "Album", "1999", "Comment", genre);
  }

  ScratchFolder folder_;
  CorvelleState state_;
  DialogRecorder recorder_;
  ScopedDialogs dialogs_{recorder_};
  ShellOpenPrograms programs_;  // set before SetUp builds the tabs to use other desktop tools
  std::unique_ptr<QWidget> root_;
  Mp3Page* mp3Page_ = nullptr;
  RenamePage* renamePage_ = nullptr;
};

}  // namespace corvelle::testing
