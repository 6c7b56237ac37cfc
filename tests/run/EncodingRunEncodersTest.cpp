// Whole runs with our own encoders and with tiny stand-in encoders for the failure paths.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/PartialOutputName.h"
#include "encoders/FragmentTables.h"
#include "platform/Fixtures.h"
#include "platform/ProbeExclusive.h"
#include "run/DecodedMp3.h"
#include "run/EncodingRun.h"
#include "run/RunReport.h"
#include "support/WavFixture.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;

// Runs RunEncoding from request to finished files and checks the outcome, what is left on disk and
// the report text. RealRun holds a temporary folder tree and the request; ScriptedRun builds on it
// with a shell script as the encoder and tiny fake sources. A test adjusts the request, adds
// sources, starts the run, and then reads the folders while the fixture still exists.
// KillOnFirstOutput works beside a run on its own thread to end a process in the middle of a file.
// Tests of real encoders are built only when their paths are configured.
constexpr std::uint32_t kFrames = 22050;  // half a second at 44100 Hz

// name goes into the request, while what only labels failed checks, so two cases may share a name
// and differ in options alone. A plain function pointer is enough because the lambdas in the table
// capture nothing.
struct EncoderCase {
  const char* what;
  const char* name;
  const char* program;
  void (*options)(EncoderOptionSet&);
};

#ifdef CORVELLE_TEST_L3ENC
// One macro switches the whole table on, but the paths of the other three programs must then be
// defined too.
const EncoderCase kEncoders[] = {
    {"l3enc", "Fraunhofer L3ENC", CORVELLE_TEST_L3ENC,
     [](EncoderOptionSet& o) { o.L3encBitrate = "-br 128000"; }},
    {"tompg", "Xing TOMPG", CORVELLE_TEST_TOMPG, [](EncoderOptionSet& o) { o.TompgBitrate = "-B64"; }},
    {"dwav2mp3", "Denial DWAV2MP3", CORVELLE_TEST_DWAV2MP3,
     [](EncoderOptionSet& o) { o.HighQuality = "-hq"; }},
    {"dwav2mp3 ACM menu", "Denial DWAV2MP3", CORVELLE_TEST_DWAV2MP3,
     [](EncoderOptionSet& o) { o.AcmGui = "-_acmgui"; }},
    {"BladeEnc", "Blade's MP3 Encoder", CORVELLE_TEST_BLADEENC,
     [](EncoderOptionSet& o) { o.BladeBitrate = "-128"; }},
};
#endif

// Sets only length and signal; rate and channels keep the defaults of WavShape, which
// ExpectHalfSecondOfStereo needs to be 44100 Hz and stereo.
fs::path WriteSource(const fs::path& path) {
  fs::create_directories(path.parent_path());
  fixture::WavShape shape;
  shape.frames = kFrames;
  shape.signal = fixture::Signal::Sine;
  return fixture::WriteWav(path, shape);
}

// No terminal window for the ACM menu's normal-window calls: standard input is then no
// terminal and the encoder takes its defaults.
struct Offscreen {
  testing::ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};
};

// Offscreen is a base so that the environment is set before the members here are built and stays
// set until they are gone.
struct RealRun : Offscreen {
  fixture::TempDir dir;
  // Built from dir, so it must stay declared after it. The blank in the name gives the runs that
  // keep this folder a path that needs quoting.
  fs::path out = dir / "mp3 out";
  RunRequest request;
  RunServices services;

  RealRun(const std::string& encoderName, const std::string& encoderPath) {
    fs::create_directories(out);
    request.EncoderName = encoderName;
    request.EncoderPath = encoderPath;
    request.OutputFolder = out.string();
    request.RunMinimized = "True";
    // Kept out of the output folder, whose listing several tests compare exactly. The cache folder
    // itself is not created here.
    request.scriptPath = (dir / "cache" / "_mp3temp.sh").string();
  }
  // The position in the list matters: the second source is fates[1], and its temporary name
  // carries a 2, as in b~2.mp3.
  void Add(const fs::path& source) { request.EncodingList.push_back(source.string()); }
  RunOutcome Run() { return RunEncoding(request, services); }
};

// The ASSERT leaves only this helper, not the test that called it, so a loop over several files
// still checks the rest.
void ExpectHalfSecondOfStereo(const std::string& path) {
  const auto decoded = testing::DecodeMp3(path);
  ASSERT_TRUE(decoded) << path;
  EXPECT_EQ(decoded->rate, 44100) << path;
  EXPECT_EQ(decoded->channels, 2) << path;
  // An MP3 frame holds 1152 samples and encoders add padding, so three frames of slack are
  // allowed: 18594 to 25506 samples pass for 22050.
  EXPECT_NEAR(static_cast<double>(decoded->frames), kFrames, 3 * 1152) << path;
}

// Names of every "~" file left in a folder tree.
std::vector<std::string> TemporaryNamesUnder(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    // The first tilde must be the second character: s~1.wav is listed, so~1.wav and .s~1.wav are
    // not.
    if (name.size() > 1 && name.find('~') == 1) names.push_back(entry.path().string());
  }
  return names;
}

#ifdef CORVELLE_TEST_L3ENC
TEST(EncodingRunEncoders, EachEncoderDeliversDecodableFilesUnderTheirFinalNames) {
  for (const EncoderCase& encoder : kEncoders) {
    RealRun run(encoder.name, encoder.program);
    encoder.options(run.request.Options);
    // Two sources share a stem, so the second must become song_1.mp3. The third has a dot inside
    // its stem, and its output name stops there: my.mp3.
    for (const char* source : {"one/song.wav", "two/song.wav", "my.tune.wav"})
      run.Add(WriteSource(run.dir / "wav" / source));
    // Takes the temporary name that the first source, with its initial s, would get. The run has
    // to work around this file and leave its contents alone.
    std::ofstream(run.out / "s~1.mp3") << "from an earlier day";
    std::vector<std::string> listed;
    // Records the paths in the order the run reports them. The lambda holds a reference, so listed
    // has to live until Run returns.
    run.services.collect.onDelivered = [&](const std::string& path) { listed.push_back(path); };

    const RunOutcome outcome = run.Run();
    ASSERT_EQ(outcome.end, RunEnd::Success) << encoder.what << ": " << outcome.error;
    const std::vector<std::string> expected{(run.out / "song.mp3").string(),
                                            (run.out / "song_1.mp3").string(),
                                            (run.out / "my.mp3").string()};
    EXPECT_EQ(listed, expected) << encoder.what;
    for (const std::string& path : expected) ExpectHalfSecondOfStereo(path);
    EXPECT_EQ(testing::ReadFile((run.out / "s~1.mp3").string()), "from an earlier day");
    // This searches the source folders, not the output folder: no source may stay behind under a
    // temporary name.
    EXPECT_EQ(TemporaryNamesUnder(run.dir / "wav"), std::vector<std::string>{}) << encoder.what;
    for (const std::string& source : run.request.EncodingList) EXPECT_TRUE(fs::exists(source));

    const RunMessage report = SuccessReport(outcome.collected.made, outcome.collected.totalBytes,
                                            run.request.OutputFolder);
    const std::string tail = " KB) created in " + run.out.string() + ".";
    // rfind starting at 0 can match only at the very beginning, which makes this a prefix check.
    // The size between prefix and tail differs by encoder and is not compared.
    EXPECT_EQ(report.text.rfind("Success! 3 MP3-File(s) (", 0), 0u) << report.text;
    EXPECT_EQ(report.text.substr(report.text.size() - tail.size()), tail) << report.text;
  }
}

TEST(EncodingRunEncoders, ANameWithBlanksQuotesAndCommandsEncodesAndRunsNothingElse) {
  // Unquoted, the blanks, quotes and line break would split or end a word, and the semicolon and
  // substitutions would start commands. touch pwned would leave a file as evidence.
  const std::string odd = "it's a; $(touch pwned) `touch pwned` \"q\"\nline two";
  for (const EncoderCase& encoder : kEncoders) {
    RealRun run(encoder.name, encoder.program);
    encoder.options(run.request.Options);
    // Replaces the folder chosen by the constructor, so the odd text stands in the output path as
    // well as in the source's folder and file name.
    run.out = run.dir / ("out " + odd);
    fs::create_directories(run.out);
    run.request.OutputFolder = run.out.string();
    run.Add(WriteSource(run.dir / odd / (odd + ".wav")));
    const RunOutcome outcome = run.Run();
    ASSERT_EQ(outcome.end, RunEnd::Success) << encoder.what << ": " << outcome.error;
    const std::string expected = (run.out / (odd + ".mp3")).string();
    EXPECT_EQ(outcome.collected.delivered, std::vector<std::string>{expected}) << encoder.what;
    ExpectHalfSecondOfStereo(expected);
    // A touch that did run would write into the current folder of its shell, which is unknown
    // here. So the whole temporary tree is searched, and the test's own working folder after it.
    for (const auto& entry : fs::recursive_directory_iterator(run.dir.Path()))
      EXPECT_NE(entry.path().filename(), "pwned") << encoder.what;
    EXPECT_FALSE(fs::exists("pwned"));
  }
}

TEST(EncodingRunEncoders, BladeEncSourcesGetTheirNamesBackWhenTheRunIsAborted) {
  RealRun run("Blade's MP3 Encoder", CORVELLE_TEST_BLADEENC);
  run.Add(WriteSource(run.dir / "wav" / "good.wav"));
  const fs::path broken = run.dir / "wav" / "broken.wav";
  std::ofstream(broken) << "RIFF but nothing more";
  run.Add(broken);
  run.Add(WriteSource(run.dir / "wav" / "fine.wav"));
  // The first pass that finds nothing new learns that the program is closing.
  run.services.collect.pause = [](std::chrono::milliseconds) { return false; };
  const RunOutcome outcome = run.Run();
  // pause returning false is what makes this Aborted; a run that merely lacks an output ends as
  // Failure.
  EXPECT_EQ(outcome.end, RunEnd::Aborted);
  // good.wav and fine.wav both count, so the broken source between them did not keep the later one
  // from being encoded.
  EXPECT_EQ(outcome.collected.made, 2);
  for (const std::string& source : run.request.EncodingList) EXPECT_TRUE(fs::exists(source));
  EXPECT_EQ(TemporaryNamesUnder(run.dir / "wav"), std::vector<std::string>{});
}
#endif

// Kills with SIGKILL, once the folder shows an output with its first bytes (its hidden file, or
// the temporary name itself), every process that runs `program` with an argument inside `runDir`:
// only this run's encoder, never one of another test.
class KillOnFirstOutput {
 public:
  // The thread starts at once and works on its own copies of the four arguments; only the two
  // flags are shared with the object. It ends after the first successful kill or when the
  // destructor sets done_.
  KillOnFirstOutput(fs::path folder, std::string tempName, std::string program, std::string runDir)
      : thread_([=, this] {
          while (!done_) {
            // The output is looked for first, so nothing is killed before it has written
            // something. If no process matches yet, the loop simply tries again.
            if (OutputStarted(folder, tempName) && KillEncoders(program, runDir)) {
              killed_ = true;
              return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  // The thread uses the flags of this object and must end before they do. Destroying a std::thread
  // that is still joinable would also terminate the test program.
  ~KillOnFirstOutput() {
    done_ = true;
    thread_.join();
  }
  bool killed() const { return killed_; }

 private:
  // Files appear, grow and get renamed while this looks, so file system errors are taken as codes:
  // an exception leaving the thread would end the whole program. A folder that cannot be read
  // counts as no output yet.
  static bool OutputStarted(const fs::path& folder, const std::string& tempName) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
      const std::string name = entry->path().filename().string();
      std::error_code sizeError;
      // file_size returns the largest possible number when it fails, which is also above 0. The
      // check of sizeError keeps a file that has just vanished from counting as started.
      if ((name == tempName || IsPartialOutputOf(name, tempName)) &&
          fs::file_size(entry->path(), sizeError) > 0 && !sizeError)
        return true;
    }
    return false;
  }
  static bool KillEncoders(const std::string& program, const std::string& runDir) {
    bool any = false;
    // The exe link in /proc names the resolved file, so the program's path has to be resolved as
    // well: /bin/sh is often a link to another shell.
    const fs::path wanted = fs::canonical(program);
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
      const std::string pid = entry->path().filename().string();
      // Process folders have purely numeric names; entries such as self or meminfo are passed
      // over, which also keeps stoi below from failing on them.
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code linkError;
      // For a process that has ended or may not be inspected the link reads as an empty path,
      // which never equals wanted.
      if (fs::read_symlink(entry->path() / "exe", linkError) != wanted) continue;
      // Zero bytes separate the arguments in cmdline. runDir lies within a single argument, so a
      // plain search finds it.
      const std::string arguments = testing::ReadFile((entry->path() / "cmdline").string());
      if (arguments.find(runDir) == std::string::npos) continue;
      // kill stands on the left of || on purpose: with any first, the second matching process
      // would be skipped once one had been hit.
      any = kill(std::stoi(pid), SIGKILL) == 0 || any;
    }
    return any;
  }

  std::atomic<bool> done_{false};
  std::atomic<bool> killed_{false};
  // Must stay the last member: members are initialised in order of declaration, and the thread
  // reads done_ as soon as it starts.
  std::thread thread_;
};

#ifdef CORVELLE_TEST_L3ENC
TEST(EncodingRunEncoders, AnEncoderKilledMidFileLeavesNoFileAndTheRunFails) {
  for (const EncoderCase& encoder : kEncoders) {
    RealRun run(encoder.name, encoder.program);
    encoder.options(run.request.Options);
    // Five minutes of silence, stored as a hole: long enough to be caught at work.
    fixture::WavShape shape;
    // 300 s at 44100 frames of 4 bytes (16-bit stereo) make 52920000 bytes.
    shape.dataBytes = 5ull * 60 * 44100 * 4;
    fs::create_directories(run.dir / "wav");
    run.Add(fixture::WriteWav(run.dir / "wav" / "long.wav", shape));
    // Declared outside the block because the checks need it after the killer has been destroyed
    // and its thread joined.
    RunOutcome outcome;
    {
      // Has to exist before Run, which returns only when the run is over. The name follows from
      // the source: initial l, first in the list.
      KillOnFirstOutput killer(run.out, "l~1.mp3", encoder.program, run.dir.Path().string());
      outcome = run.Run();
      ASSERT_TRUE(killer.killed()) << encoder.what << ": the encoder ended before it was caught";
    }
    EXPECT_EQ(outcome.end, RunEnd::Failure) << encoder.what;
    EXPECT_EQ(outcome.collected.made, 0) << encoder.what;
    const RunMessage report = FailureReport(1, outcome.collected.made, outcome.collected.totalBytes,
                                            run.request.OutputFolder);
    EXPECT_EQ(report.text.rfind("1 wAV-file(s) could not be encoded! 0 MP3-File(s) (0.00 KB)", 0), 0u)
        << encoder.what << ": " << report.text;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(run.out)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{}) << encoder.what << ": nothing, not even a hidden file";
    EXPECT_TRUE(fs::exists(run.request.EncodingList[0])) << encoder.what;
  }
}

// The script alone killed mid-file (not its group): the encoder it started goes on writing this
// run's output, which the run waits for and delivers, leaving nothing under a temporary name.
TEST(EncodingRunEncoders, AnEncoderWhoseScriptIsKilledIsWaitedForAndItsFileDelivered) {
  for (const EncoderCase& encoder : kEncoders) {
    RealRun run(encoder.name, encoder.program);
    encoder.options(run.request.Options);
    if (run.request.Options.AcmGui == kAcmGuiFragment) continue;  // no script in that mode
    fixture::WavShape shape;
    shape.dataBytes = 5ull * 60 * 44100 * 4;
    fs::create_directories(run.dir / "wav");
    run.Add(fixture::WriteWav(run.dir / "wav" / "long.wav", shape));
    RunOutcome outcome;
    {
      // Here the target is the shell, told apart from other shells by this run's folder in its
      // arguments. The encoder is a different program and is left alive.
      KillOnFirstOutput killer(run.out, "l~1.mp3", "/bin/sh", run.dir.Path().string());
      outcome = run.Run();
      ASSERT_TRUE(killer.killed()) << encoder.what << ": the script ended before it was caught";
    }
    EXPECT_EQ(outcome.end, RunEnd::Success) << encoder.what;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(run.out)) left.push_back(entry.path().filename().string());
    // The exact list also rules out leftover reservations, hidden partial files and temporary
    // names.
    EXPECT_EQ(left, std::vector<std::string>{"long.mp3"}) << encoder.what;
  }
}

// Two programs run at once into one folder, their sources with the same first letter, so both
// would plan the same temporary names: each delivers its own sources' sound.
TEST(EncodingRunEncoders, TwoRunsAtOnceIntoOneFolderDeliverEachItsOwnSound) {
  fixture::TempDir dir;
  const fs::path out = dir / "mp3";
  fs::create_directories(out);
  // Run 0 gets 1, 3 and 5 times 11025 frames, run 1 gets 2, 4 and 6 times. All six lengths lie at
  // least 11025 apart, well beyond the tolerance of 3456, so a swapped file shows up.
  auto framesOf = [](int run, int k) { return 11025u * (1 + 2 * k + run); };
  auto nameOf = [](int run, int k) { return "a" + std::to_string(run) + std::to_string(k); };
  // A pipe used as a starting gate: nothing is ever written to it, and both children block in read
  // until its write end is closed.
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  pid_t children[2];
  for (int r = 0; r < 2; ++r) {
    RunRequest request;
    request.EncoderName = "Fraunhofer L3ENC";
    request.EncoderPath = CORVELLE_TEST_L3ENC;
    request.OutputFolder = out.string();
    request.RunMinimized = "True";
    // Each run has its own script path, so the output folder is the only place where the two can
    // collide.
    request.scriptPath = (dir / ("cache" + std::to_string(r)) / "_mp3temp.sh").string();
    for (int k = 0; k < 3; ++k) {
      fixture::WavShape shape;
      shape.frames = framesOf(r, k);
      shape.signal = fixture::Signal::Sine;
      fs::create_directories(dir / "wav");
      request.EncodingList.push_back(fixture::WriteWav(dir / "wav" / (nameOf(r, k) + ".wav"), shape).string());
    }
    children[r] = fork();
    ASSERT_GE(children[r], 0);
    if (children[r] == 0) {
      // Both plan at the same moment: when the gate opens. No test assertion in here.
      close(gate[1]);
      // End of file arrives only when no process holds the write end open, which is why the child
      // has just closed its inherited copy.
      char byte;
      (void)!read(gate[0], &byte, 1);
      const RunOutcome outcome = RunEncoding(request, RunServices{});
      // _exit skips destructors and exit handlers, so the cleanup of dir and of the test framework
      // is left to the parent, which still needs both.
      _exit(outcome.end == RunEnd::Success ? 0 : 1);
    }
  }
  close(gate[0]);
  // With this the last write end is gone and both children go on. It has to come after the second
  // fork, or the first child would start alone.
  close(gate[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run did not succeed";
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(out)) left.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a00.mp3", "a01.mp3", "a02.mp3", "a10.mp3", "a11.mp3", "a12.mp3"}));
  for (int r = 0; r < 2; ++r) {
    for (int k = 0; k < 3; ++k) {
      const auto decoded = testing::DecodeMp3((out / (nameOf(r, k) + ".mp3")).string());
      ASSERT_TRUE(decoded) << nameOf(r, k);
      EXPECT_NEAR(static_cast<double>(decoded->frames), framesOf(r, k), 3 * 1152) << nameOf(r, k);
    }
  }
}
#endif

// Stand-in encoders with the L3ENC command line: $1 is the source, $2 the output.
struct ScriptedRun : RealRun {
  explicit ScriptedRun(const std::string& body,
                       const std::vector<std::string>& sources = {"a.wav", "b.wav", "c.wav"})
      : RealRun("Fraunhofer L3ENC", "") {
    const fs::path encoder = dir / "enc" / "l3enc";
    fs::create_directories(encoder.parent_path());
    testing::WriteScript(encoder.string(), body);
    request.EncoderPath = encoder.string();
    for (const std::string& name : sources) {
      const fs::path source = dir / "wav" / name;
      fs::create_directories(source.parent_path());
      std::ofstream(source) << "RIFF";
      Add(source);
    }
  }
  // Passes the number of all sources, not of the failed ones; the report works out the difference.
  // With 3 sources and 2 made it speaks of 1 wAV-file(s).
  std::string FailureText(const RunOutcome& outcome) const {
    return FailureReport(static_cast<int>(request.EncodingList.size()), outcome.collected.made,
                         outcome.collected.totalBytes, request.OutputFolder)
        .text;
  }
};

// A crashed run left its reservations and a killed encoder its partial file: the next run into
// the folder clears those of processes that no longer run, whatever their names, and leaves
// the rest.
TEST(EncodingRunEncoders, ARunClearsWhatCrashedRunsLeftInItsFolder) {
  ScriptedRun run("printf 'mp3 data' > \"$2\"\n");
  // A child that has exited and been waited for supplies the id of a process that is gone. Without
  // waitpid it would linger as a zombie and its id would still be in use.
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  const std::string deadId = std::to_string(dead) + "\n";
  // The first entry holds the very name a.wav needs; the q names match no source of this run.
  // Reservations carry the process id as their contents, the partial file carries it in its name.
  // The last three have to survive.
  const std::vector<std::pair<std::string, std::string>> left = {
      {".a~1.mp3.reserved", deadId},
      {".q~9.mp3.reserved", deadId},
      {".q~8.mp3." + std::to_string(dead) + ".0.part", "half an mp3"},
      {".q~7.mp3.reserved", "1\n"},         // a process that runs
      {".notes.reserved", deadId},           // not a name of ours
      {".q~6.mp3.reserved", "12 notes\n"},  // not what a run writes
  };
  for (const auto& [name, contents] : left) std::ofstream(run.out / name) << contents;
  ASSERT_EQ(run.Run().end, RunEnd::Success);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(run.out)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".notes.reserved", ".q~6.mp3.reserved", ".q~7.mp3.reserved",
                                             "a.mp3", "b.mp3", "c.mp3"}));
}

TEST(EncodingRunEncoders, TheAcmMenuCallsRunInTheEncodersFolder) {
  // The script notes its current folder in a file beside itself. Each of the three sources
  // overwrites the note, so the last call is the one checked.
  ScriptedRun run("pwd > \"$(dirname \"$0\")/cwd\"\nprintf 'mp3 data' > \"$2\"\n");
  run.request.EncoderName = "Denial DWAV2MP3";
  run.request.Options.AcmGui = "-_acmgui";
  const RunOutcome outcome = run.Run();
  EXPECT_EQ(outcome.end, RunEnd::Success) << outcome.error;
  // pwd ends its line with a newline, hence the one added here. canonical resolves links in the
  // path of the temporary folder.
  EXPECT_EQ(testing::ReadFile((run.dir / "enc" / "cwd").string()),
            fs::canonical(run.dir / "enc").string() + "\n");
}

TEST(EncodingRunEncoders, AnEncoderThatMakesNoFileOrAnEmptyOneFailsForThatSourceOnly) {
  // Both scripts treat a.wav and c.wav normally and exit with 0 for b.wav as well, so success has
  // to be judged by the file and not by the exit status.
  const struct {
    const char* what;
    const char* body;
    // What becomes of b.wav: Pending if its output never appeared, Empty if it did but held no
    // bytes.
    OutputFate fate;
  } cases[] = {
      {"no file", "case \"$1\" in *b.wav) exit 0;; esac\nprintf 'mp3 data' > \"$2\"\n",
       OutputFate::Pending},
      {"empty file", "case \"$1\" in *b.wav) : > \"$2\"; exit 0;; esac\nprintf 'mp3 data' > \"$2\"\n",
       OutputFate::Empty},
  };
  for (const auto& c : cases) {
    ScriptedRun run(c.body);
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(outcome.end, RunEnd::Failure) << c.what;
    EXPECT_EQ(outcome.collected.fates[1], c.fate) << c.what;
    EXPECT_EQ(run.FailureText(outcome).rfind("1 wAV-file(s) could not be encoded! 2 MP3-File(s) (", 0),
              0u)
        << c.what;
    EXPECT_EQ(outcome.collected.delivered,
              (std::vector<std::string>{(run.out / "a.mp3").string(), (run.out / "c.mp3").string()}));
    EXPECT_FALSE(fs::exists(run.out / "b.mp3")) << c.what;
    EXPECT_FALSE(fs::exists(run.out / "b~2.mp3")) << c.what;
  }
}

// The output of b.wav appears locked before the encoder returns, and a background process
// finishes it later: after a pause, or once the test removes the release file.
constexpr const char* kSlowEncoder =
    "case \"$1\" in\n"
    "*b.wav)\n"
    "  exec 9>\"$2.part\"\n"
    "  flock 9\n"
    "  mv \"$2.part\" \"$2\"\n"
    "  release=\"$(dirname \"$0\")/release\"\n"
    "  ( sleep 0.3; while [ -e \"$release\" ]; do sleep 0.05; done; printf 'late mp3' >&9 ) &\n"
    "  exit 0;;\n"
    "esac\n"
    "printf 'mp3 data' > \"$2\"\n";

TEST(EncodingRunEncoders, ASlowEncoderIsWaitedForWhileItHoldsItsLock) {
  // The background subshell inherits descriptor 9 and the flock with it, so the lock outlives the
  // encoder process itself. No release file exists in this test, so the late write follows after
  // about 0.3 s.
  ScriptedRun run(kSlowEncoder);
  const RunOutcome outcome = run.Run();
  EXPECT_EQ(outcome.end, RunEnd::Success);
  // b.wav is second in the list but comes last here: c.wav was ready sooner and did not have to
  // wait for it.
  EXPECT_EQ(outcome.collected.delivered.back(), (run.out / "b.mp3").string());
  EXPECT_EQ(testing::ReadFile((run.out / "b.mp3").string()), "late mp3");
}

TEST(EncodingRunEncoders, AnOutputLockedPastTheLimitCountsAsNotMadeAndStaysOnDisk) {
  ScriptedRun run(kSlowEncoder);
  const fs::path release = run.dir / "enc" / "release";
  // Must be there before the run starts: as long as it exists, the background process keeps
  // looping and holds the lock.
  std::ofstream(release) << "hold";
  // Longer than the script's first sleep of 0.3 s, so it is the release file that carries the lock
  // past the limit.
  run.services.collect.lockedLimit = std::chrono::milliseconds(500);
  const RunOutcome outcome = run.Run();
  EXPECT_EQ(outcome.end, RunEnd::Failure);
  EXPECT_EQ(outcome.collected.fates[1], OutputFate::LeftLocked);
  EXPECT_EQ(run.FailureText(outcome).rfind("1 wAV-file(s) could not be encoded! ", 0), 0u);
  const fs::path temp = run.out / "b~2.mp3";
  EXPECT_TRUE(fs::exists(temp));
  // Let the holder finish, so no process outlives the test.
  fs::remove(release);
  // Waits for the lock to be let go, which the script does only after its last write, so the read
  // below sees the finished contents.
  while (ProbeExclusive(temp.string()) == ExclusiveProbe::StillWriting)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The late bytes are in the temporary file, so the run had neither removed nor replaced it while
  // it was held.
  EXPECT_EQ(testing::ReadFile(temp.string()), "late mp3");
}

#ifdef CORVELLE_TEST_L3ENC
// Eight sources of different lengths through l3enc in one lane and in four: the same files
// under the same names, listed in the same order, and the same report.
TEST(EncodingRunEncoders, FourLanesDeliverWhatOneLaneDelivers) {
  struct Delivered {
    std::vector<std::string> names;  // in the order they were listed
    std::vector<std::string> bytes;
    std::string report;
  };
  const auto runWith = [](int parallelJobs) {
    RealRun run("Fraunhofer L3ENC", CORVELLE_TEST_L3ENC);
    run.request.Options.L3encBitrate = "-br 128000";
    run.request.ParallelJobs = parallelJobs;
    // i % 2 chooses the folder and i / 2 the take, so sources 2 and 3 are 0/take 1.wav and 1/take
    // 1.wav. Lengths grow by 1152 frames from 4410 to 12474, so a mix-up between lanes changes the
    // bytes.
    for (int i = 0; i < 8; ++i) {
      fixture::WavShape shape;
      shape.frames = 4410 + 1152 * static_cast<std::uint32_t>(i);
      shape.signal = fixture::Signal::Sine;
      // Two sources share each stem: the final names depend on the order of delivery.
      const fs::path source = run.dir / "wav" / std::to_string(i % 2) / ("take " + std::to_string(i / 2) + ".wav");
      fs::create_directories(source.parent_path());
      run.Add(fixture::WriteWav(source, shape));
    }
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(outcome.end, RunEnd::Success) << parallelJobs << ": " << outcome.error;
    Delivered delivered;
    for (const std::string& path : outcome.collected.delivered) {
      delivered.names.push_back(fs::path(path).filename().string());
      delivered.bytes.push_back(testing::ReadFile(path));
    }
    // A fixed folder name, because each call has its own temporary folder and the texts could not
    // be equal otherwise.
    delivered.report = SuccessReport(outcome.collected.made, outcome.collected.totalBytes, "out").text;
    return delivered;
  };
  const Delivered oneLane = runWith(1);
  const Delivered fourLanes = runWith(4);
  // An ASSERT because names[1] is read further down.
  ASSERT_EQ(oneLane.names.size(), 8u);
  EXPECT_EQ(fourLanes.names, oneLane.names);
  // Compared inside EXPECT_TRUE so that a mismatch does not print whole MP3 files.
  EXPECT_TRUE(fourLanes.bytes == oneLane.bytes);
  EXPECT_EQ(fourLanes.report, oneLane.report);
  EXPECT_EQ(oneLane.names[1], "take 0_1.mp3");
}
#endif

// A stand-in encoder that marks itself running, waits (up to 10 s) until four have started in
// all, and notes how many run then: four lanes run four at once, never more.
TEST(EncodingRunEncoders, FourLanesNeverRunMoreThanFourEncodersAtOnce) {
  std::vector<std::string> sources;
  for (int i = 0; i < 8; ++i) sources.push_back("s" + std::to_string(i) + ".wav");
  // top is the run's temporary folder, one level above the script. Each instance marks itself with
  // its shell's process id and removes the mark only after counting and writing its output.
  ScriptedRun run("top=\"$(dirname \"$0\")/..\"\n"
                  "touch \"$top/running/$$\"\n"
                  "echo $$ >> \"$top/started\"\n"
                  "n=0\n"
                  "while [ \"$(wc -l < \"$top/started\")\" -lt 4 ] && [ $n -lt 200 ]; do\n"
                  "  sleep 0.05; n=$((n + 1))\n"
                  "done\n"
                  "ls \"$top/running\" | wc -l >> \"$top/seen\"\n"
                  "printf 'mp3 data' > \"$2\"\n"
                  "rm \"$top/running/$$\"\n",
                  sources);
  const fs::path seen = run.dir / "seen";
  // touch creates no folders, so this one must exist before the first encoder starts.
  fs::create_directories(run.dir / "running");
  run.request.ParallelJobs = 4;
  const RunOutcome outcome = run.Run();
  EXPECT_EQ(outcome.end, RunEnd::Success) << outcome.error;
  EXPECT_EQ(outcome.collected.made, 8);
  std::ifstream counts(seen);
  std::vector<int> seenCounts;
  for (int count; counts >> count;) seenCounts.push_back(count);
  ASSERT_EQ(seenCounts.size(), 8u);
  // Exactly 4: a lower peak would mean the lanes did not overlap fully, a higher one that a fifth
  // encoder ran beside them.
  EXPECT_EQ(*std::max_element(seenCounts.begin(), seenCounts.end()), 4);
}

}  // namespace
}  // namespace corvelle
