// A whole encoding run through the main window, with BladeEnc and with l3enc (in one lane and in
// one lane per processing unit), against the lame command called on the same files one after
// another from a shell loop and all at once through xargs -P$(nproc).
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/CommandQuoting.h"
#include "corvelle/EncodingRunController.h"
#include "corvelle/Form1.h"
#include "widgets/DialogRecorder.h"

#undef slots

namespace {

namespace fs = std::filesystem;
using corvelle::QuoteArgument;

constexpr int kSources = 8;
constexpr int kSeconds = 60;

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

struct Cpu {
  double self = 0;      // this process: the front-end
  double children = 0;  // every waited-for descendant: shells and encoders
};

Cpu CpuNow() {
  rusage self{};
  rusage children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  return {Seconds(self.ru_utime) + Seconds(self.ru_stime),
          Seconds(children.ru_utime) + Seconds(children.ru_stime)};
}

struct Measure {
  double wall = 0;
  Cpu cpu;
};

template <typename Work>
Measure Timed(Work work) {
  const Cpu before = CpuNow();
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  const Cpu after = CpuNow();
  return {std::chrono::duration<double>(end - start).count(),
          {after.self - before.self, after.children - before.children}};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void EmptyFolder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

// One run of the window's "&Start encoding"; false when it did not deliver every file.
bool RunThroughWindow(corvelle::Form1& form1, corvelle::EncodingRunController& controller,
                      corvelle::DialogRecorder& recorder) {
  recorder.clear();
  form1.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
  controller.Command5_Click();
  return recorder.boxes().size() == 1 && recorder.boxes()[0].text.startsWith("Success! 8 ");
}

}  // namespace

// Usage: encoding_run_bench L3ENC BLADEENC MAKE_BENCH_WAV [ROUNDS]
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: encoding_run_bench L3ENC BLADEENC MAKE_BENCH_WAV [ROUNDS]\n");
    return 2;
  }
  // The window keeps full paths; the script runs each command from the encoder's folder.
  const std::string l3enc = fs::absolute(argv[1]).string();
  const std::string bladeEnc = fs::absolute(argv[2]).string();
  const std::string makeWav = fs::absolute(argv[3]).string();
  const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
  if (std::system("command -v lame >/dev/null") != 0) {
    std::fprintf(stderr, "the lame command is needed\n");
    return 1;
  }

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  char pattern[] = "/tmp/corvelle-bench-XXXXXX";
  const fs::path work = mkdtemp(pattern);
  const fs::path wav = work / "wav";
  const fs::path out = work / "mp3";
  fs::create_directories(wav);
  std::vector<std::string> sources;
  std::string lameLoop = "for f in";
  for (int i = 0; i < kSources; ++i) {
    const fs::path source = wav / ("track " + std::to_string(i + 1) + ".wav");
    const std::string make = QuoteArgument(makeWav) + " " + QuoteArgument(source.string()) + " " +
                             std::to_string(kSeconds);
    if (std::system(make.c_str()) != 0) return 1;
    sources.push_back(source.string());
    // Appended piece by piece: "text" + string trips a false -Wrestrict warning of GCC 12.
    lameLoop += ' ';
    lameLoop += QuoteArgument(source.string());
  }
  lameLoop += "; do lame --quiet --noreplaygain -b 128 -q 3 \"$f\" ";
  lameLoop += QuoteArgument((out / "lame.mp3").string());
  lameLoop += " || exit 1; done";
  // The same files, as many at once as there are processing units, each to its own output.
  std::string lameXargs = "cd " + QuoteArgument(wav.string()) + " && printf '%s\\0' *.wav | xargs -0 -n1 -P\"$(nproc)\" sh -c ";
  lameXargs += QuoteArgument("lame --quiet --noreplaygain -b 128 -q 3 \"$1\" " +
                             QuoteArgument(out.string()) + "/\"$1.mp3\"");
  lameXargs += " sh";

  corvelle::DialogRecorder recorder;
  corvelle::ScopedDialogs dialogs(recorder);
  corvelle::Form1 form1;
  corvelle::CorvelleState& state = form1.State();
  state.OutputFolder = out.string();
  state.RunMinimized.SetChecked(true);
  corvelle::EncodingRunController controller(form1, state, [&] { return sources; });
  controller.SetScriptPath((work / "_mp3temp.sh").string());

  struct Series {
    const char* name;
    std::vector<double> wall, self, children;
  };
  Series lame{"lame loop", {}, {}, {}};
  Series xargs{"lame xargs", {}, {}, {}};
  Series blade{"BladeEnc run", {}, {}, {}};
  Series l3One{"l3enc K=1", {}, {}, {}};
  Series l3{"l3enc K=0", {}, {}, {}};
  const auto record = [](Series& series, const Measure& m) {
    series.wall.push_back(m.wall);
    series.self.push_back(m.cpu.self);
    series.children.push_back(m.cpu.children);
  };
  // The encoders' progress lines would bury the figures: their output goes nowhere meanwhile.
  std::fflush(stdout);
  const int savedStdout = dup(STDOUT_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  dup2(nowhere, STDOUT_FILENO);
  close(nowhere);
  bool allMade = true;
  for (int round = 0; round < rounds; ++round) {
    EmptyFolder(out);
    record(lame, Timed([&] { allMade &= std::system(lameLoop.c_str()) == 0; }));

    EmptyFolder(out);
    record(xargs, Timed([&] { allMade &= std::system(lameXargs.c_str()) == 0; }));

    EmptyFolder(out);
    state.optionPanel.ChooseEncoder("Blade's MP3 Encoder");
    state.optionPanel.SetField(&corvelle::EncoderOptionSet::BladeBitrate, "-128");
    state.EncoderPath = bladeEnc;
    record(blade, Timed([&] { allMade &= RunThroughWindow(form1, controller, recorder); }));

    EmptyFolder(out);
    state.optionPanel.ChooseEncoder("Fraunhofer L3ENC");
    state.optionPanel.SetField(&corvelle::EncoderOptionSet::L3encBitrate, "-br 128000");
    state.EncoderPath = l3enc;
    state.ParallelJobs = 1;
    record(l3One, Timed([&] { allMade &= RunThroughWindow(form1, controller, recorder); }));

    EmptyFolder(out);
    state.ParallelJobs = 0;  // one lane per processing unit, as a first start has it
    record(l3, Timed([&] { allMade &= RunThroughWindow(form1, controller, recorder); }));
  }
  std::fflush(stdout);
  dup2(savedStdout, STDOUT_FILENO);
  close(savedStdout);
  fs::remove_all(work);
  if (!allMade) {
    std::fprintf(stderr, "a run did not make every file\n");
    return 1;
  }

  std::printf("%d sources of %d s, 44.1 kHz stereo, 128 kbit/s; median of %d rounds\n", kSources,
              kSeconds, rounds);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::printf("%u processing units\n", cores);
  for (const Series* series : {&lame, &xargs, &blade, &l3One, &l3}) {
    std::printf("%-13s wall %7.3f s   encoders' CPU %7.3f s   front-end's CPU %6.3f s\n",
                series->name, Median(series->wall), Median(series->children),
                Median(series->self));
  }
  for (const Series* series : {&blade, &l3One, &l3}) {
    std::printf("speed ratio lame loop / %-12s %.3f   front-end's CPU / encoders' CPU %.4f\n",
                series->name, Median(lame.wall) / Median(series->wall),
                Median(series->self) / Median(series->children));
  }
  // The goals of the parallel run: 0.8 x min(cores, sources) times the loop's speed, and
  // within 10 % of xargs.
  const double goal = 0.8 * std::min<double>(cores, kSources);
  std::printf("speed ratio lame xargs / %-11s %.3f   (goal: at least 0.9)\n", l3.name,
              Median(xargs.wall) / Median(l3.wall));
  std::printf("speed ratio lame loop / %-12s %.3f   (goal: at least %.1f)\n", l3.name,
              Median(lame.wall) / Median(l3.wall), goal);
  return 0;
}
