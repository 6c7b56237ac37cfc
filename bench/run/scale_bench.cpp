// Runs of 1,000 and 10,000 sources with a tiny stand-in BladeEnc: the whole run through the main
// window against the same run through the core alone, and the planning time per source.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include <QApplication>
#include <QTabWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corvelle/EncodingRunController.h"
#include "corvelle/Form1.h"
#include "run/EncodingRun.h"
#include "widgets/DialogRecorder.h"

#undef slots

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// BladeEnc's command line, every output written by the shell itself: no process per source.
constexpr const char* kStandInBladeEnc =
    "#!/bin/sh\n"
    "for a in \"$@\"; do case \"$a\" in -outdir=*) out=\"${a#-outdir=}\";; -*|'') ;;\n"
    "  *) name=\"${a##*/}\"; printf 'mp3 data' > \"$out${name%.wav}.mp3\";; esac; done\n";

struct Figures {
  double core = 0;               // the whole run through the core, seconds
  double window = 0;             // the whole run through the window, seconds
  double planningPerSource = 0;  // the core's planning up to the start of the encoder, seconds
};

void Refill(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

std::vector<std::string> MakeSources(const fs::path& wav, int count) {
  Refill(wav);
  std::vector<std::string> sources;
  for (int i = 0; i < count; ++i) {
    const fs::path source = wav / ("s" + std::to_string(i) + ".wav");
    std::ofstream(source) << "RIFF";
    sources.push_back(source.string());
  }
  return sources;
}

}  // namespace

// Usage: scale_bench [SIZES...]   (default 1000 10000)
int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000};

  char pattern[] = "/tmp/corvelle-scale-XXXXXX";
  const fs::path work = mkdtemp(pattern);
  const fs::path wav = work / "wav";
  const fs::path out = work / "mp3";
  const fs::path encoder = work / "enc" / "BladeEnc";
  fs::create_directories(encoder.parent_path());
  std::ofstream(encoder) << kStandInBladeEnc;
  fs::permissions(encoder, fs::perms::owner_all);
  fs::create_directories(work / "config");
  Refill(out);
  MakeSources(wav, 0);
  std::ofstream(work / "config" / "corvelle.ini")
      << "[Options]\nL3encpath=" << encoder.string() << "\nEncoder=Blade's MP3 Encoder\n"
      << "Readpath=" << wav.string() << "\nSavepath=" << out.string()
      << "\nRun_Encoder_Minimized=True\n[GUI]\nEffect_On_Start_And_Shutdown=False\n";
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("XDG_CONFIG_HOME", (work / "config").string().c_str());
  qputenv("XDG_CACHE_HOME", (work / "cache").string().c_str());
  QApplication app(argc, argv);

  // The window as a user has it: loaded, its folder lists on the source and output folders.
  corvelle::DialogRecorder recorder;
  corvelle::ScopedDialogs dialogs(recorder);
  corvelle::Form1 form1;
  form1.Form_Load();
  std::vector<std::string> sources;
  corvelle::EncodingRunController controller(form1, form1.State(), [&] { return sources; });
  controller.SetScriptPath((work / "_mp3temp.sh").string());

  bool allMade = true;
  std::vector<Figures> figures;
  for (const int count : sizes) {
    Figures f;
    sources = MakeSources(wav, count);
    Refill(out);
    corvelle::RunRequest request;
    request.EncodingList = sources;
    request.OutputFolder = out.string();
    request.EncoderName = "Blade's MP3 Encoder";
    request.EncoderPath = encoder.string();
    request.RunMinimized = "True";
    request.scriptPath = (work / "_mp3temp-core.sh").string();
    corvelle::RunServices services;
    Clock::time_point planned;
    services.onEncodersStarting = [&](const std::vector<corvelle::EncodeJob>&, std::size_t) {
      planned = Clock::now();
    };
    const Clock::time_point coreStart = Clock::now();
    const corvelle::RunOutcome outcome = corvelle::RunEncoding(request, services);
    f.core = SecondsSince(coreStart);
    f.planningPerSource = std::chrono::duration<double>(planned - coreStart).count() / count;
    allMade &= outcome.end == corvelle::RunEnd::Success;

    sources = MakeSources(wav, count);
    Refill(out);
    recorder.clear();
    form1.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    const Clock::time_point windowStart = Clock::now();
    controller.Command5_Click();
    f.window = SecondsSince(windowStart);
    allMade &= recorder.boxes().size() == 1 && recorder.boxes()[0].text.startsWith("Success! ");
    figures.push_back(f);
    std::printf("%6d sources: core %8.3f s   window %8.3f s   window / core %6.2f   "
                "planning %7.1f us per source\n",
                count, f.core, f.window, f.window / f.core, f.planningPerSource * 1e6);
    std::fflush(stdout);
  }
  fs::remove_all(work);
  if (!allMade) {
    std::fprintf(stderr, "a run did not make every file\n");
    return 1;
  }
  if (figures.size() >= 2) {
    const Figures& small = figures.front();
    const Figures& large = figures.back();
    std::printf("from %d to %d sources: window/core ratio grows %.2fx, planning per source %.2fx\n",
                sizes.front(), sizes.back(),
                (large.window / large.core) / (small.window / small.core),
                large.planningPerSource / small.planningPerSource);
  }
  return 0;
}
