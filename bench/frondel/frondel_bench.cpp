// Frondel's "Rename a&ll MP3s" on a folder of ID3v1-tagged MP3 files through the window (the
// renamer core and the window's per-file work), against the renamer core alone on a copy of the
// same folder: what the window adds to each file. `frondel_bench make-folder DIR N` only writes
// such a folder.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/FrondelSettings.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/RenameNoReplace.h"
#include "tags/Id3v1Block.h"
#include "tags/Renamer.h"
#include "frondel/Form1.h"
#include "widgets/FileList.h"

#undef slots

namespace {

namespace fs = std::filesystem;

// N files of 2000 bytes of frame-like bytes and a tag with "Artist k" and "Title k".
void MakeFolder(const fs::path& folder, int count) {
  fs::create_directories(folder);
  std::string audio = "\xFF\xFB\x90\x64";
  while (audio.size() < 2000) audio += static_cast<char>(0x80 + audio.size() % 0x7F);
  for (int k = 0; k < count; ++k) {
    const std::string number = std::to_string(k);
    const corvelle::Id3v1Tag tag{"Title " + number, "Artist " + number, "Album", "1999",
                                 "Comment", 17};
    std::ofstream(folder / ("track" + number + ".mp3"), std::ios::binary)
        << audio << corvelle::BuildTagBlock(tag).bytes;
  }
}

std::size_t CountNamed(const fs::path& folder, const std::string& prefix) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
  return count;
}

template <typename Work>
double Seconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Rename(int argc, char* argv[], int count) {
  const fs::path root = fs::temp_directory_path() / ("frondel-bench-" + std::to_string(getpid()));
  const fs::path ours = root / "frondel";
  const fs::path core = root / "core";
  MakeFolder(ours, count);
  MakeFolder(core, count);
  // Slot 0 the artist, slot 1 the title, "_-_" between them, "_" inside them.
  fs::create_directories(root / "config");
  std::ofstream(root / "config" / "corvelle.ini")
      << "[Options]\nSavepath=" << ours.string()
      << "\n[MP3_Rename]\nID3Tag0=1\nActiveTag0=1\nID3Tag1=0\nActiveTag1=1\n"
         "1stSeparator=0\n2ndSeparator=1\n";
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("HOME", root.c_str(), 1);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  double frondel = 0;
  {
    corvelle::frondel::Form1 form1;
    form1.Form_Load();
    auto* file1 = form1.findChild<corvelle::FileList*>(QStringLiteral("File1"));
    std::printf("File1 lists %d files\n", file1->count());
    frondel = Seconds([&] { form1.Command4_Click(); });
    form1.close();
  }
  // The same walk without the window: every file of the folder through the core's rename.
  corvelle::FrondelState state;
  corvelle::RestoreFrondelSettings(
      corvelle::SettingsFile::Load((root / "config" / "corvelle.ini").string()), state);
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(core)) paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  std::size_t failed = 0;
  const double alone = Seconds([&] {
    corvelle::RenameWalk walk;
    for (const std::string& path : paths)
      if (corvelle::RenameByTag(path, state.renamePattern, corvelle::TagMode::Replace,
                                corvelle::RenameNoReplace, &walk)
              .outcome == corvelle::RenameByTagOutcome::Failed)
        ++failed;
  });

  const std::size_t oursDone = CountNamed(ours, "Artist_");
  const std::size_t coreDone = CountNamed(core, "Artist_");
  std::printf("frondel rename-all (window): %zu of %d files renamed in %.3f s\n", oursDone, count,
              frondel);
  std::printf("renamer core alone:          %zu of %d files renamed in %.3f s\n", coreDone,
              count, alone);
  std::printf("ratio window / core: %.3f; per file through the window: %.1f us\n",
              frondel / alone, 1e6 * frondel / count);
  fs::remove_all(root);
  return oursDone == static_cast<std::size_t>(count) && coreDone == oursDone && failed == 0 ? 0
                                                                                         : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make-folder" && argc == 4) {
    MakeFolder(argv[2], std::atoi(argv[3]));
    return 0;
  }
  if (mode == "rename" && argc == 3) return Rename(argc, argv, std::atoi(argv[2]));
  std::fprintf(stderr, "usage: %s rename N | make-folder DIR N\n", argv[0]);
  return 2;
}
