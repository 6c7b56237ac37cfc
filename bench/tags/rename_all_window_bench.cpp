// "Rename &all MP3s" through the main window against the same walk in the core alone, for
// files whose tags are all equal: the window's share should not grow with the count.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corvelle/Form1.h"
#include "platform/RenameNoReplace.h"
#include "SameTitleFile.h"
#include "tags/Renamer.h"
#include "widgets/DialogRecorder.h"

#undef slots

namespace {

namespace fs = std::filesystem;
using namespace corvelle;

// Starts from an emptied folder, so names left by an earlier walk cannot collide with the new
// ones. The paths come back in the order of their index.
std::vector<std::string> FreshFiles(const fs::path& folder, int count) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    paths.push_back((folder / ("source" + std::to_string(i) + ".mp3")).string());
    WriteSameTitleFile(paths.back());
  }
  return paths;
}

// steady_clock never jumps when the system time is set, so a difference of two readings is a true
// duration.
template <typename Work>
double Seconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Usage: rename_all_window_bench [COUNT...]
int main(int argc, char** argv) {
  std::vector<int> counts;
  // atoi gives 0 for text that is no number, and max lifts that and negative counts to 1.
  for (int i = 1; i < argc; ++i) counts.push_back(std::max(1, std::atoi(argv[i])));
  if (counts.empty()) counts = {1000, 4000, 10000};

  // Set before QApplication is constructed, since the platform plugin is chosen there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and not
  // a literal.
  char pattern[] = "/tmp/corvelle-rename-bench-XXXXXX";
  const fs::path work = mkdtemp(pattern);
  qputenv("XDG_CONFIG_HOME", (work / "config").string().c_str());
  QApplication app(argc, argv);
  DialogRecorder recorder;
  ScopedDialogs dialogs(recorder);

  RenamePattern titleOnly;
  titleOnly.SetField(0, 0);
  titleOnly.SetActive(0, true);
  titleOnly.SetInsideTagPosition(1);

  std::printf("%8s %12s %12s %8s\n", "files", "core s", "window s", "ratio");
  for (const int count : counts) {
    std::vector<std::string> paths = FreshFiles(work / "mp3", count);
    const double core = Seconds([&] {
      // One walk object serves the whole count, and its construction is timed too.
      RenameWalk walk;
      for (const std::string& path : paths)
        RenameByTag(path, titleOnly, TagMode::RefuseIfTagged, RenameNoReplace, &walk);
    });

    // The timed walk renames files, so the window gets a newly written set of the same size and
    // not the old paths.
    paths = FreshFiles(work / "mp3", count);
    Form1 form1;
    form1.State().renamePattern = titleOnly;
    QStringList entries;
    for (const std::string& path : paths) entries << QString::fromStdString(path);
    for (const char* name : {"List2", "List3"}) form1.findChild<QListWidget*>(name)->addItems(entries);
    auto* renameAll = form1.findChild<QPushButton*>("Command13");
    // click() does nothing on a disabled button, which would time an empty call.
    renameAll->setEnabled(true);
    const double window = Seconds([&] { renameAll->click(); });
    // A core time of 2.0 s and a window time of 2.5 s print a ratio of 1.25.
    std::printf("%8d %12.3f %12.3f %8.2f\n", count, core, window, window / core);
  }
  fs::remove_all(work);
  return 0;
}
