// Ostrel's window: its places and captions, and each button with a working library, one that
// refuses, one without an entry point and one that is missing.
#include "ostrel/Form1.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "corvelle/TestApp.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "widgets/DialogRecorder.h"
#include "widgets/Twips.h"

namespace corvelle::ostrel {
namespace {

namespace fs = std::filesystem;

// Drives the real window with simulated mouse clicks and reads back the message boxes it would
// have shown. Each test opens the form on a library of its choice, clicks buttons by object name,
// and then takes the recorded boxes, which also empties the record for the next step. Whether
// something was registered is judged by files under a temporary data folder that the environment
// points to.
class OstrelForm1Test : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is built, so this comes ahead of Open.
  void SetUp() override { testing::TestApp(); }

  void Open(const std::string& library = kTabControlLibrary) {
    form_ = std::make_unique<Form1>(library);
    form_->show();
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    T* widget = form_->findChild<T*>(QString::fromLatin1(name));
    // This expectation does not stop the test, so a caller that goes on to use the widget must
    // check for null itself.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }

  // The texts of the boxes shown since the last look, all of which must be titled "Ostrel" and
  // have the given style.
  std::vector<QString> Boxes(int style) {
    std::vector<QString> texts;
    for (const RecordedMessageBox& box : recorder_.boxes()) {
      EXPECT_EQ(box.title, "Ostrel");
      EXPECT_EQ(box.style, style) << box.text.toStdString();
      texts.push_back(box.text);
    }
    // Without this, the next call would count the same boxes again.
    recorder_.clear();
    return texts;
  }

  // The order of these members matters: each of the first three is built from the one before it,
  // and destruction runs in reverse, so the form goes before the recorder and the folder.
  fixture::TempDir home_;
  fs::path data_ = home_ / "data";
  // Registration writes below this folder instead of the user's own data folder.
  fixture::ScopedEnv dataHome_{"XDG_DATA_HOME", data_.c_str()};
  DialogRecorder recorder_;
  ScopedDialogs dialogs_{recorder_};
  std::unique_ptr<Form1> form_;
};

TEST_F(OstrelForm1Test, CaptionsPlacesAndAbout) {
  Open();
  EXPECT_EQ(form_->windowTitle(), "Register / Unregister \"TABCTL32.OCX\"");
  const Qt::WindowFlags flags = form_->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form_->windowType(), Qt::Tool);  // kept out of the task bar
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
  EXPECT_EQ(form_->size(), QSize(Twips::toPx(5550), Twips::toPx(2115)));

  const struct {
    const char* name;
    const char* caption;
    QRect twips;
    // Positions count from the parent, which is why both frame buttons share the place 1290, 270.
    const char* parent;
  } controls[] = {
      {"Frame1_0", "Register:", {60, 60, 5415, 735}, "Form1"},
      {"Frame1_1", "Unregister:", {60, 900, 5415, 735}, "Form1"},
      {"Command1_0", "&Register \"TABCTL32.OCX\"", {1290, 270, 2745, 345}, "Frame1_0"},
      {"Command1_1", "&Unregister \"TABCTL32.OCX\"", {1290, 270, 2745, 345}, "Frame1_1"},
      {"Command2_1", "&About", {30, 1770, 855, 315}, "Form1"},
      {"Command2_0", "&Close", {4650, 1770, 855, 315}, "Form1"},
  };
  for (const auto& c : controls) {
    QWidget* widget = Find(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), c.parent) << c.name;
    EXPECT_EQ(widget->geometry(), Twips::toPx(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()))
        << c.name;
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
      EXPECT_EQ(frame->title(), c.caption);
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(button->text(), c.caption);
      // The caption fits its button.
      const QString shown = QString(c.caption).remove('&');
      EXPECT_LE(button->fontMetrics().horizontalAdvance(shown) + 8, button->width()) << c.name;
    }
  }

  Click("Command2_1");
  EXPECT_EQ(Boxes(MessageBoxStyle::OkOnly),
            std::vector<QString>{QStringLiteral(
                "This Tool can register / unregister the ActiveX control 'TABCTL32.OCX'\n\n"
                "Registering 'TABCTL32.OCX' means, to make the file available for all Applications, which "
                "make use of it. Therefor some Values have to be inserted in your System Registry. Normally "
                "an ActiveX Control is able to register itself, but in case of 'TABCTL32.OCX' is not able to "
                "selfregister, please use this Tool.\n\n"
                "Unregistering 'TABCTL32.OCX' means, to remove all corresponding Values from your System "
                "Registry.\n"
                "After successfully unregistering 'TABCTL32.OCX', you can delete this ActiveX Control from "
                "your HardDisk.")});

  Click("Command2_0");
  EXPECT_FALSE(form_->isVisible());
  // No box is expected, so the style passed here is never compared.
  EXPECT_TRUE(Boxes(0).empty());
}

// The real library, by name: each click is one call, in any order.
TEST_F(OstrelForm1Test, RegistersAndUnregistersWithTheLibrary) {
  Open();
  const fs::path entry = data_ / "applications" / "org.corvelle.Corvelle.desktop";
  Click("Command1_0");
  EXPECT_TRUE(fs::exists(entry));
  // Registering twice succeeds both times, while the second unregistering below finds the entry
  // gone and reports failure.
  Click("Command1_0");
  Click("Command1_1");
  EXPECT_FALSE(fs::exists(entry));
  Click("Command1_1");
  form_->Command1_Click(2);  // no such button: nothing
  // Four texts for five calls: the index 2 adds no box.
  EXPECT_EQ(Boxes(MessageBoxStyle::OkOnly),
            (std::vector<QString>{"Registration Successful", "Registration Successful",
                                  "UnRegistration Successful", "UnRegistration not successful!"}));
}

TEST_F(OstrelForm1Test, ALibraryThatRefusesOrLacksTheEntryPoint) {
  // This library returns 1 from its register function, which gives a plain message; the missing
  // unregister function is a critical one.
  Open(REFUSING_LIBRARY);
  Click("Command1_0");
  EXPECT_EQ(Boxes(MessageBoxStyle::OkOnly), std::vector<QString>{"Registration not successful!"});
  Click("Command1_1");
  const std::vector<QString> texts = Boxes(MessageBoxStyle::Critical);
  // Stops here on a wrong count, since the lines below read the first text.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("The library \"%1\" has no entry point DllUnregisterServer:\n")
                                      .arg(REFUSING_LIBRARY)))
      << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains("undefined symbol")) << texts[0].toStdString();  // the loader's words
}

TEST_F(OstrelForm1Test, AMissingLibraryIsNamedAndNothingIsRegistered) {
  Open("libtabctl32-missing.so");
  for (const char* button : {"Command1_0", "Command1_1"}) {
    Click(button);
    const std::vector<QString> texts = Boxes(MessageBoxStyle::Critical);
    ASSERT_EQ(texts.size(), 1u) << button;
    EXPECT_TRUE(texts[0].startsWith("The library \"libtabctl32-missing.so\" could not be loaded:\n"))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("cannot open shared object file")) << texts[0].toStdString();
  }
  // The fixture only names this folder and never creates it, so its existence would mean that a
  // click had written something.
  EXPECT_FALSE(fs::exists(data_));
}

}  // namespace
}  // namespace corvelle::ostrel
