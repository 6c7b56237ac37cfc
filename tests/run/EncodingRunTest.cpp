// The run without real encoders: what it writes and starts, its start errors, BladeEnc's renames.
#include "run/EncodingRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/CommandQuoting.h"
#include "run/RunReport.h"
#include "support/Mp3Fixture.h"
#include "support/WavFixture.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;

// Expected commands go through QuoteArgument instead of spelled-out quotes, so these tests check
// which parts of a command are quoted, not what the quoting looks like.
std::string Quoted(const std::string& text) { return QuoteArgument(text, PathStyle::Posix); }

// One recorded start. The script is copied into the record because the run removes the file
// afterwards, so a test could not read it once Run has returned.
struct Launch {
  std::string commandLine;
  std::int16_t mode;
  std::string script;  // the script as it stood when it was started
};

// A run over sources in a scratch folder; the launcher records instead of starting anything.
struct StagedRun {
  // The launcher set up in the constructor captures this, so a StagedRun has to stay where it was
  // built: a copy's launcher would still record into the original.
  fixture::TempDir dir;
  RunRequest request;
  RunServices services;
  std::vector<Launch> launches;
  // Runs inside the launch, after the record is stored, and stands in for what an encoder would do
  // meanwhile. It starts as an empty lambda because calling an empty std::function throws.
  std::function<void()> duringLaunch = [] {};

  // Lays out a request that can start as it is, so a test changes only what it is about. The
  // encoder's folder has a space in its name, which makes a missing quote show up as a different
  // command.
  explicit StagedRun(const std::string& encoderName) {
    fs::create_directories(dir / "wav");
    fs::create_directories(dir / "mp3");
    fs::create_directories(dir / "enc dir");
    // The file only has to exist, since the recording launcher does not execute it. The temporary
    // stream closes at the end of the statement, so the text is on disk at once.
    std::ofstream(dir / "enc dir" / "encoder") << "#!/bin/sh\n";
    request.EncoderName = encoderName;
    request.EncoderPath = (dir / "enc dir" / "encoder").string();
    request.OutputFolder = (dir / "mp3").string();
    // The cache folder is not created here: a run that writes a script has to make it first.
    request.scriptPath = (dir / "cache" / "_mp3temp.sh").string();
    services.launch = [this](const std::string& line, std::int16_t mode) {
      // Recording comes before the hook, so inside duringLaunch the size of launches is already
      // the number of the current call, counted from 1.
      launches.push_back({line, mode, fixture::ReadFileBytes(request.scriptPath)});
      duringLaunch();
      // A value with an empty error text reports a start that worked. The refused start further
      // down returns nullopt and a text instead.
      return ShellWaitOutcome{1234, {}};
    };
  }
  // The order of the calls matters: run numbers follow the list, so the first source gets 1 and
  // the second 2 when those names are free. The four bytes are no real WAV, but they let a test
  // recognise the source after renames.
  std::string AddSource(const std::string& name) {
    const std::string path = (dir / "wav" / name).string();
    std::ofstream(path) << "RIFF";
    request.EncodingList.push_back(path);
    return path;
  }
  // May be called again on the same object. It does not empty launches, so a test that counts
  // starts per run clears them itself.
  RunOutcome Run() { return RunEncoding(request, services); }
};

TEST(EncodingRun, L3encWritesOneQuotedCallPerSourceAndStartsTheScriptOnce) {
  StagedRun run("Fraunhofer L3ENC");
  run.request.Options.L3encBitrate = "-br 128000";
  run.request.Options.Crc = "-crc";
  // The apostrophe, the semicolon and $(...) would end the argument or run a second command if the
  // shell saw them unquoted. The temporary output name takes over only the first character, which
  // gives i~1.mp3.
  const std::string odd = run.AddSource("it's; $(touch pwned).wav");
  const std::string plain = run.AddSource("tune.wav");
  // Both rounds expect the numbers 1 and 2, so the first run must not leave behind an output or a
  // reservation that would still occupy them.
  for (const std::string minimized : {"False", "True"}) {
    run.launches.clear();
    run.request.RunMinimized = minimized;
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(outcome.end, RunEnd::Failure);  // nothing was really encoded
    const std::string out = run.request.OutputFolder;
    const std::string encoder = Quoted(run.request.EncoderPath);
    ASSERT_EQ(run.launches.size(), 1u);
    const std::string& script = run.launches[0].script;
    // The spacing between the options is part of the match, including the three blanks before
    // -crc, and so is the line end: tidying blanks in the command builder makes this fail.
    EXPECT_NE(script.find(encoder + " " + Quoted(odd) + " " + Quoted(out + "/i~1.mp3") +
                          " -br 128000   -crc\n"),
              std::string::npos)
        << script;
    EXPECT_NE(script.find(encoder + " " + Quoted(plain) + " " + Quoted(out + "/t~2.mp3")),
              std::string::npos);
    EXPECT_NE(script.find("cd " + Quoted(run.dir / "enc dir")), std::string::npos);
    EXPECT_FALSE(fs::exists(run.request.scriptPath)) << "the script is removed once it has run";
    // The script is handed to /bin/sh as an argument, so it needs no execute permission of its
    // own.
    EXPECT_EQ(run.launches[0].commandLine, "/bin/sh " + Quoted(run.request.scriptPath));
    EXPECT_EQ(run.launches[0].mode, minimized == "True" ? kShowMinimized : kShowNormal);
    EXPECT_EQ(outcome.EncoderPath, run.request.EncoderPath);
  }
}

// The command names an output folder and the sources, but no output files. The run number is
// therefore carried by the source names, which the run changes before the start and has to change
// back afterwards.
TEST(EncodingRun, BladeEncRunsOneCommandOverTheRenamedSourcesAndRenamesThemBack) {
  StagedRun run("Blade's MP3 Encoder");
  run.request.Options.BladeBitrate = "-128";
  const std::string song = run.AddSource("song.wav");
  const std::string tune = run.AddSource("tune.x.wav");
  // Occupies number 1 in the source folder. The song therefore moves on to s~2, and the tune gets
  // t~3 because the counter does not go back for another first letter.
  std::ofstream(run.dir / "wav" / "s~1.wav") << "in the way";
  bool renamedDuringRun = false;
  run.duringLaunch = [&] {
    // This has to be looked at during the launch: before and after it the sources carry their own
    // names, so a check after Run could not tell whether they were ever renamed.
    renamedDuringRun = !fs::exists(song) && !fs::exists(tune) &&
                       fs::exists(run.dir / "wav" / "s~2.wav") && fs::exists(run.dir / "wav" / "t~3.wav");
  };
  const RunOutcome outcome = run.Run();
  ASSERT_EQ(run.launches.size(), 1u);
  EXPECT_TRUE(renamedDuringRun);
  const std::string& script = run.launches[0].script;
  // The slash after the output folder belongs inside the quotes, and both sources stand in the one
  // command, in list order.
  const std::string command = Quoted(run.request.EncoderPath) + " -128        -quit -outdir=" +
                              Quoted(run.request.OutputFolder + "/") + "  " +
                              Quoted(run.dir / "wav" / "s~2.wav") + " " +
                              Quoted(run.dir / "wav" / "t~3.wav") + "\n";
  EXPECT_NE(script.find(command), std::string::npos) << script;
  // The first and the last place of the text are the same, so the command stands in the script
  // exactly once.
  EXPECT_EQ(script.find(command), script.rfind(command));
  EXPECT_TRUE(fs::exists(song));
  EXPECT_TRUE(fs::exists(tune));
  EXPECT_FALSE(fs::exists(run.dir / "wav" / "s~2.wav"));
  // The unrelated file must come through with its content, neither overwritten by the rename nor
  // mistaken for a source when names are given back.
  EXPECT_EQ(fixture::ReadFileBytes(run.dir / "wav" / "s~1.wav"), "in the way");
  EXPECT_TRUE(outcome.sourcesNotRestored.empty());
}

TEST(EncodingRun, Dwav2mp3AcmMenuCallsEachSourceDirectlyInANormalWindowWithoutScript) {
  StagedRun run("Denial DWAV2MP3");
  run.request.Options.AcmGui = "-_acmgui";
  // Set on purpose against the expected mode: the ACM menu needs a window the user can see, so the
  // calls ignore the wish for a minimized one.
  run.request.RunMinimized = "True";
  run.AddSource("a.wav");
  run.AddSource("b.wav");
  run.Run();
  ASSERT_EQ(run.launches.size(), 2u);
  for (const Launch& launch : run.launches) EXPECT_EQ(launch.mode, kShowNormal);
  // The second record is compared because it shows the number going on to b~2. The command line is
  // the encoder call itself, with no shell or script in front.
  EXPECT_EQ(run.launches[1].commandLine,
            Quoted(run.request.EncoderPath) + " " + Quoted(run.request.EncodingList[1]) + " " +
                Quoted(run.request.OutputFolder + "/b~2.mp3") + "   -_acmgui");
  EXPECT_FALSE(fs::exists(run.request.scriptPath));

  // Closing the program between two calls stops the calls that are left.
  run.launches.clear();
  // A pause that returns false means the program is closing. It is the same hook the collection
  // uses, and here it ends the run after the first call, before the second source is started.
  run.services.collect.pause = [](std::chrono::milliseconds) { return false; };
  EXPECT_EQ(run.Run().end, RunEnd::Aborted);
  EXPECT_EQ(run.launches.size(), 1u);
}

TEST(EncodingRun, AStopDuringTheAcmMenuCallsStartsNoFurtherCallAndCollectsWhatWasMade) {
  StagedRun run("Denial DWAV2MP3");
  run.request.Options.AcmGui = "-_acmgui";
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) run.AddSource(name);
  RunStop stop;
  run.services.stop = &stop;
  run.duringLaunch = [&] {
    // Puts a finished output in place before the stop is requested, so the collection has
    // something to deliver: a~1.mp3 becomes a.mp3.
    std::ofstream(run.dir / "mp3" / "a~1.mp3") << "made before the stop";
    stop.Request();
  };
  const RunOutcome outcome = run.Run();
  EXPECT_EQ(run.launches.size(), 1u);
  // A stop has its own flag and no end value of its own. The end is still Failure, because only
  // one of the three sources was made.
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.end, RunEnd::Failure);
  EXPECT_EQ(outcome.collected.delivered,
            std::vector<std::string>{(run.dir / "mp3" / "a.mp3").string()});
}

// The ACM menu encodes each source before the next is looked at: a source found missing later
// leaves this run's earlier outputs, which nobody will collect. They go, and the report says
// which source was missing.
TEST(EncodingRun, AStartErrorAfterAcmMenuCallsRemovesTheirOutputsAndNamesTheMissingSource) {
  StagedRun run("Denial DWAV2MP3");
  run.request.Options.AcmGui = "-_acmgui";
  run.AddSource("e.wav");
  run.AddSource("m.wav");
  const std::string missing = run.AddSource("x.wav");
  // Removed only after it was added, so the list still names it. With the menu the two sources
  // before it are encoded before this gap is noticed.
  fs::remove(missing);
  // Shaped like a temporary output, but with a number this run did not give out. The clean-up must
  // go by the run's own jobs, not by the pattern of the name.
  std::ofstream(run.dir / "mp3" / "o~9.mp3") << "not this run's";
  const std::vector<std::string> made{"e~1.mp3", "m~2.mp3"};
  run.duringLaunch = [&] {
    // The current call is already recorded, so size minus one is its index: call 1 writes e~1.mp3
    // and call 2 writes m~2.mp3. A third call would make at() throw.
    std::ofstream(run.dir / "mp3" / made.at(run.launches.size() - 1)) << "encoded";
  };
  const RunOutcome outcome = run.Run();
  EXPECT_EQ(outcome.end, RunEnd::StartError);
  EXPECT_EQ(run.launches.size(), 2u);
  EXPECT_EQ(outcome.missingSource, missing) << outcome.error;
  EXPECT_EQ(StartErrorReport(outcome.missingSource).text,
            "One or more Source Files no longer exist!\n" + missing);
  // The whole folder is listed, hidden names included, so a forgotten reservation file would fail
  // the comparison as well as a forgotten output.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(run.dir / "mp3"))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"o~9.mp3"});
}

TEST(EncodingRun, StartErrorsStopBeforeTheCollectionAndGiveBladeEncSourcesTheirNamesBack) {
  const struct {
    const char* what;
    // Applied after the sources are added and before Run, so the request is complete and exactly
    // one thing about it is broken.
    std::function<void(StagedRun&)> spoil;
    // How many starts the launcher should have recorded. Only the refused start gets as far as the
    // launcher, hence 1 there and 0 in the other cases.
    std::size_t launches;
  } cases[] = {
      {"output folder gone", [](StagedRun& r) { fs::remove(r.dir / "mp3"); }, 0},
      {"second source gone", [](StagedRun& r) { fs::remove(r.request.EncodingList[1]); }, 0},
      {"encoder gone", [](StagedRun& r) { fs::remove(r.request.EncoderPath); }, 0},
      {"encoder folder gone", [](StagedRun& r) { fs::remove_all(r.dir / "enc dir"); }, 0},
      {"script cannot be written",
       [](StagedRun& r) {
         // A plain file where a folder is needed makes both creating the folder and writing the
         // script fail, whatever rights the test runs with.
         std::ofstream(r.dir / "blocker") << "a file where the script's folder should be";
         r.request.scriptPath = (r.dir / "blocker" / "x.sh").string();
       },
       0},
      {"script cannot be started",
       [](StagedRun& r) {
         // Replaces the launcher but still records, so a refused start counts as one launch. The
         // reference stays valid because the StagedRun lives until the end of its loop round.
         r.services.launch = [&r](const std::string& line, std::int16_t mode) {
           r.launches.push_back({line, mode, fixture::ReadFileBytes(r.request.scriptPath)});
           return ShellWaitOutcome{std::nullopt, "refused"};
         };
       },
       1},
  };
  for (const char* encoder : {"Fraunhofer L3ENC", "Blade's MP3 Encoder"}) {
    for (const auto& c : cases) {
      StagedRun run(encoder);
      const std::string first = run.AddSource("a.wav");
      run.AddSource("b.wav");
      c.spoil(run);
      bool collecting = false;
      run.services.onCollecting = [&] { collecting = true; };
      const RunOutcome outcome = run.Run();
      EXPECT_EQ(outcome.end, RunEnd::StartError) << encoder << ": " << c.what;
      EXPECT_FALSE(outcome.error.empty()) << c.what;
      EXPECT_FALSE(collecting) << c.what;
      EXPECT_EQ(run.launches.size(), c.launches) << encoder << ": " << c.what;
      // Only the first source is checked, since one case deletes the second. For BladeEnc it may
      // already have been renamed when the error appears, so this and the next check show that its
      // name came back.
      EXPECT_TRUE(fs::exists(first)) << encoder << ": " << c.what;
      EXPECT_FALSE(fs::exists(run.dir / "wav" / "a~1.wav")) << c.what;
      EXPECT_FALSE(fs::exists(run.request.scriptPath)) << encoder << ": " << c.what;
    }
  }
}

// Only a hand-edited settings file holds a relative EncoderPath: it is taken from the working
// folder, so the script's cd and its command name the same program.
TEST(EncodingRun, ARelativeEncoderPathIsTakenFromTheWorkingFolder) {
  for (const char* encoder : {"Fraunhofer L3ENC", "Blade's MP3 Encoder"}) {
    StagedRun run(encoder);
    run.AddSource("a.wav");
    const std::string full = run.request.EncoderPath;
    run.request.EncoderPath = "enc dir/encoder";
    // The working folder is supplied through the service, so the test process need not change its
    // own, which other tests share.
    run.services.files.workingFolder = [&] { return run.dir.Path().string(); };
    const RunOutcome outcome = run.Run();
    ASSERT_EQ(run.launches.size(), 1u) << encoder << ": " << outcome.error;
    const std::string& script = run.launches[0].script;
    // The script changes folder before it calls the encoder. A command left relative would then be
    // looked up as "enc dir/enc dir/encoder", so the command must carry the full path.
    EXPECT_NE(script.find("cd " + Quoted(run.dir / "enc dir") + "\n" + Quoted(full) + " "),
              std::string::npos)
        << script;
    EXPECT_EQ(outcome.EncoderPath, full);

    // Not in the working folder: the run stops before anything starts.
    StagedRun elsewhere(encoder);
    elsewhere.AddSource("a.wav");
    elsewhere.request.EncoderPath = "enc dir/encoder";
    elsewhere.services.files.workingFolder = [] { return std::string("/nonexistent"); };
    EXPECT_EQ(elsewhere.Run().end, RunEnd::StartError) << encoder;
    EXPECT_TRUE(elsewhere.launches.empty());
  }
}

TEST(EncodingRun, ASourceWhoseNameIsTakenBackStaysUnderItsTemporaryNameAndIsReported) {
  StagedRun run("Blade's MP3 Encoder");
  const std::string song = run.AddSource("song.wav");
  // Takes the song's name while the source is away as s~1.wav. Renaming it back would now
  // overwrite a file the run does not own.
  run.duringLaunch = [&] { std::ofstream(song) << "newcomer"; };
  const RunOutcome outcome = run.Run();
  // The pair holds the original name first and then the name the source still has, so the user can
  // be told where it is.
  const std::vector<KeptSource> kept{{song, (run.dir / "wav" / "s~1.wav").string()}};
  EXPECT_EQ(outcome.sourcesNotRestored, kept);
  EXPECT_EQ(fixture::ReadFileBytes(song), "newcomer");
  EXPECT_EQ(fixture::ReadFileBytes(run.dir / "wav" / "s~1.wav"), "RIFF");
}

// The table follows one rule: take the jobs asked for, or the units when the setting is 0, then
// cap by the sources and go no lower than 1. For example 40 jobs over 3 sources give 3. BladeEnc
// and the ACM menu stay at 1 regardless.
TEST(EncodingRun, LanesComeFromParallelJobsTheProcessingUnitsAndTheSources) {
  const struct {
    const char* encoder;
    const char* acmGui;
    int parallelJobs;
    std::size_t sources;
    unsigned units;
    std::size_t lanes;
  } cases[] = {
      {"Fraunhofer L3ENC", "", 0, 8, 15, 8},   // one per unit, capped by the sources
      {"Fraunhofer L3ENC", "", 0, 20, 15, 15},
      {"Fraunhofer L3ENC", "", 0, 8, 0, 1},    // the units unknown
      {"Fraunhofer L3ENC", "", 1, 8, 15, 1},   // sequential
      {"Xing TOMPG", "", 4, 8, 2, 4},          // asked for: more than the units is allowed
      {"Xing TOMPG", "", 40, 3, 15, 3},
      {"Denial DWAV2MP3", "", 0, 8, 15, 8},
      {"Denial DWAV2MP3", "-_acmgui", 0, 8, 15, 1},  // it asks its questions one at a time
      {"Blade's MP3 Encoder", "", 0, 8, 15, 1},      // it uses every core itself
      {"Fraunhofer L3ENC", "", 0, 0, 15, 1},
  };
  for (const auto& c : cases) {
    RunRequest request;
    request.EncoderName = c.encoder;
    request.Options.AcmGui = c.acmGui;
    request.ParallelJobs = c.parallelJobs;
    // The same path is repeated and need not exist: only the length of the list matters to the
    // expected number.
    request.EncodingList.assign(c.sources, "/wav/a.wav");
    EXPECT_EQ(RunLanes(request, c.units), c.lanes)
        << c.encoder << c.acmGui << " jobs " << c.parallelJobs << " sources " << c.sources
        << " units " << c.units;
  }
  // The Windows dialect writes the sequential script whatever the setting; the progress must
  // follow that one lane.
  RunRequest windows;
  windows.EncoderName = "Fraunhofer L3ENC";
  windows.style = PathStyle::Windows;
  windows.ParallelJobs = 4;
  windows.EncodingList.assign(8, "c:\\wav\\a.wav");
  EXPECT_EQ(RunLanes(windows, 15), 1u);
}

TEST(EncodingRun, TheEncodersStartingHearOfThePlannedSourcesAndTheirLanes) {
  StagedRun run("Fraunhofer L3ENC");
  run.request.ParallelJobs = 2;
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) run.AddSource(name);
  std::vector<std::pair<std::size_t, std::size_t>> heard;  // jobs, lanes
  run.services.onEncodersStarting = [&](const std::vector<EncodeJob>& jobs, std::size_t lanes) {
    // The hook has to come before the start, so that a listener knows the jobs and lanes by the
    // time the encoders work.
    EXPECT_TRUE(run.launches.empty());
    heard.emplace_back(jobs.size(), lanes);
  };
  run.Run();
  ASSERT_EQ(run.launches.size(), 1u);
  EXPECT_EQ(heard, (std::vector<std::pair<std::size_t, std::size_t>>{{3, 2}}));
  // The lanes are subshells in the background. Without the wait the shell would end at once, and
  // the collection would begin while encoders are still running.
  EXPECT_NE(run.launches[0].script.find(") &\nwait\n"), std::string::npos);

  StagedRun menu("Denial DWAV2MP3");
  menu.request.Options.AcmGui = "-_acmgui";
  for (const char* name : {"a.wav", "b.wav"}) menu.AddSource(name);
  heard.clear();
  menu.services.onEncodersStarting = [&](const std::vector<EncodeJob>& jobs, std::size_t lanes) {
    heard.emplace_back(jobs.size(), lanes);
  };
  menu.Run();
  // The menu plans a source only when its turn comes, so the hook is called before each call with
  // the jobs planned so far: one, then two, in a single lane.
  EXPECT_EQ(heard, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 1}, {2, 1}}));
}

}  // namespace
}  // namespace corvelle
