// Collecting outputs: final names, the misses rule, empty and locked outputs, races, refusals.
#include "run/ResultCollector.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/WavFixture.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Only the length counts in these tests, and size 0 leaves an empty file. An existing file is
// replaced.
void WriteBytes(const fs::path& path, std::size_t size) {
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// The jobs of sources whose outputs the test lays into the output folder itself.
struct Collection {
  fixture::TempDir dir;
  // Reads dir, so dir must stay declared above it: members are initialised in the order of their
  // declaration.
  std::string out = dir.Path().string();
  std::vector<EncodeJob> jobs;
  // Works on the real disk by default. A test that needs a failure replaces a single function and
  // keeps the rest.
  RunFileSystem files = RunFileSystem::Real();
  CollectHooks hooks;
  // Starts at the zero time point, so subtracting a default time_point gives the time spent in
  // pauses.
  std::chrono::steady_clock::time_point clock{};
  int probes = 0;
  int pauses = 0;
  std::vector<std::string> delivered;

  // The hooks capture this, so a Collection must not be copied or moved. A test that replaces the
  // pause hook takes over counting pauses and moving the clock too.
  Collection() {
    hooks.processEvents = [this] { ++probes; };
    hooks.now = [this] { return clock; };
    // Pauses advance the clock instead of sleeping, so a 60 s limit costs nothing.
    hooks.pause = [this](milliseconds time) {
      ++pauses;
      clock += time;
      return true;
    };
    hooks.onDelivered = [this](const std::string& path) { delivered.push_back(path); };
  }

  // Adds only the record, with no reservation path; the output file is up to the test. The
  // returned reference ends when a later Add makes the vector grow, so tests that need the path
  // longer copy the string.
  EncodeJob& Add(const std::string& stem, const std::string& tempStem) {
    jobs.push_back({"/wav/" + stem + ".wav", stem, out + "/" + stem + ".mp3", tempStem,
                    out + "/" + tempStem + ".mp3", "/wav/" + tempStem + ".wav", ""});
    return jobs.back();
  }
  CollectOutcome Collect() { return CollectResults(jobs, out, files, hooks, PathStyle::Posix); }
};

// Holds flock(LOCK_EX) on a file, as an encoder that is still writing does.
class HeldLock {
 public:
  // flock belongs to the open file description, not to the process. The collector's own open of
  // the same file is therefore kept out even though both run in one process.
  explicit HeldLock(const fs::path& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { Release(); }
  // Closing the only descriptor drops the lock. Setting it to -1 makes a second call do nothing,
  // so a test may release early and the destructor can still run.
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST(ResultCollector, DeliversUnderFinalNamesWithSuffixesWhenTaken) {
  Collection run;
  for (const auto& [stem, temp] : {std::pair{"song", "s~1"}, {"song", "s~2"}, {"take", "t~3"}})
    WriteBytes(run.Add(stem, temp).TempOutputPath, 1000);
  // Occupies take.mp3, so the third output goes to take_1.mp3. The second song gets its suffix
  // from the first one, delivered just before it.
  WriteBytes(run.dir / "take.mp3", 5);  // already there from an earlier run
  const CollectOutcome outcome = run.Collect();
  EXPECT_EQ(outcome.end, CollectEnd::Success);
  EXPECT_EQ(outcome.made, 3);
  EXPECT_EQ(outcome.totalBytes, 3000u);
  EXPECT_EQ(run.delivered,
            (std::vector<std::string>{run.out + "/song.mp3", run.out + "/song_1.mp3",
                                      run.out + "/take_1.mp3"}));
  EXPECT_EQ(outcome.delivered, run.delivered);
  EXPECT_EQ(fs::file_size(run.dir / "take.mp3"), 5u);
  EXPECT_FALSE(fs::exists(run.dir / "s~1.mp3"));
  // Outputs that are ready at the first look are collected without waiting.
  EXPECT_EQ(run.pauses, 0);
}

TEST(ResultCollector, AMissingOutputEndsTheRunAboutTwoPassesAfterTheOthers) {
  Collection run;
  WriteBytes(run.Add("a", "a~1").TempOutputPath, 10);
  run.Add("b", "b~2");  // the encoder made nothing
  WriteBytes(run.Add("c", "c~3").TempOutputPath, 10);
  const CollectOutcome outcome = run.Collect();
  EXPECT_EQ(outcome.end, CollectEnd::Failure);
  EXPECT_EQ(outcome.made, 2);
  // Pass 1 probes three; then a whole pass and three more misses exceed count + 2 = 5.
  EXPECT_EQ(run.probes, 3 + 3 + 2);
  // The fates stand in the order of the jobs. An output that did not appear stays Pending and does
  // not keep the later one from being delivered.
  EXPECT_EQ(outcome.fates, (std::vector<OutputFate>{OutputFate::Delivered, OutputFate::Pending,
                                                    OutputFate::Delivered}));
}

TEST(ResultCollector, EmptyOutputsAreDeletedAndCountAsNotMade) {
  Collection run;
  WriteBytes(run.Add("a", "a~1").TempOutputPath, 0);
  WriteBytes(run.Add("b", "b~2").TempOutputPath, 10);
  const CollectOutcome outcome = run.Collect();
  EXPECT_EQ(outcome.end, CollectEnd::Failure);
  EXPECT_EQ(outcome.made, 1);
  EXPECT_EQ(outcome.fates[0], OutputFate::Empty);
  // The empty file is deleted under its temporary name and not renamed, so neither name is left in
  // the folder.
  EXPECT_FALSE(fs::exists(run.jobs[0].TempOutputPath));
  EXPECT_FALSE(fs::exists(run.jobs[0].PlannedPath));
}

TEST(ResultCollector, ALockedOutputIsWaitedForWithPausesAndTakenWhenReleased) {
  Collection run;
  const std::string temp = run.Add("a", "a~1").TempOutputPath;
  WriteBytes(temp, 10);
  HeldLock lock(temp);
  // Releases the lock inside the third pause. Exactly three pauses afterwards mean that the next
  // look takes the file, with no further wait.
  run.hooks.pause = [&](milliseconds time) {
    if (++run.pauses == 3) lock.Release();
    run.clock += time;
    return true;
  };
  const CollectOutcome outcome = run.Collect();
  EXPECT_EQ(outcome.end, CollectEnd::Success);
  EXPECT_EQ(run.pauses, 3);
  EXPECT_EQ(run.delivered, std::vector<std::string>{run.out + "/a.mp3"});
}

TEST(ResultCollector, AnOutputLockedPastTheLimitIsLeftOnDiskAndNotMade) {
  Collection run;
  const std::string temp = run.Add("a", "a~1").TempOutputPath;
  WriteBytes(temp, 10);
  WriteBytes(run.Add("b", "b~2").TempOutputPath, 10);
  HeldLock lock(temp);
  const CollectOutcome outcome = run.Collect();
  EXPECT_EQ(outcome.end, CollectEnd::Failure);
  // The locked output does not hold back its neighbour, which is still delivered and counted.
  EXPECT_EQ(outcome.made, 1);
  EXPECT_EQ(outcome.fates[0], OutputFate::LeftLocked);
  const auto waited = run.clock - std::chrono::steady_clock::time_point{};
  // The limit is 60 s on the test's clock. The upper bound allows for the last pause overshooting
  // it, but not for a second wait.
  EXPECT_GE(waited, std::chrono::seconds(60));
  EXPECT_LT(waited, std::chrono::seconds(61));
  EXPECT_EQ(fs::file_size(temp), 10u);
}

TEST(ResultCollector, AfterAStopALockedOutputIsNotWaitedFor) {
  Collection run;
  const std::string temp = run.Add("a", "a~1").TempOutputPath;
  WriteBytes(temp, 10);
  HeldLock lock(temp);
  // Stopped from the beginning, so the locked file gets no 60 s of grace. It is given up almost at
  // once and stays on disk with its bytes.
  run.hooks.stopped = [] { return true; };
  const CollectOutcome outcome = run.Collect();
  EXPECT_EQ(outcome.end, CollectEnd::Failure);
  EXPECT_EQ(outcome.fates[0], OutputFate::LeftLocked);
  EXPECT_LT(run.clock - std::chrono::steady_clock::time_point{}, std::chrono::seconds(1));
  EXPECT_EQ(fs::file_size(temp), 10u);
}

TEST(ResultCollector, AFinishedOutputWhoseLengthCannotBeReadEndsAtTheLimit) {
  Collection run;
  const std::string temp = run.Add("a", "a~1").TempOutputPath;
  WriteBytes(temp, 10);
  // The file is there and unlocked, but its length is refused each time. The collector must treat
  // this like a lock and give up at the limit, or it would wait forever.
  run.files.fileSize = [](const std::string&) { return std::optional<std::uint64_t>(); };
  const CollectOutcome outcome = run.Collect();
  EXPECT_EQ(outcome.end, CollectEnd::Failure);
  EXPECT_EQ(outcome.fates[0], OutputFate::LeftLocked);
  EXPECT_GE(run.clock - std::chrono::steady_clock::time_point{}, std::chrono::seconds(60));
  EXPECT_EQ(fs::file_size(temp), 10u);
}

TEST(ResultCollector, ANameTakenBetweenTheLookAndTheRenameGivesTheNextSuffix) {
  Collection run;
  WriteBytes(run.Add("a", "a~1").TempOutputPath, 10);
  // A separate copy is needed: calling run.files.renameNoReplace from its own replacement would
  // recurse without end.
  const RunFileSystem real = RunFileSystem::Real();
  run.files.renameNoReplace = [&](const std::string& from, const std::string& to) {
    // Creates the file at the last moment, after the collector found the name free. The real
    // rename then refuses a.mp3, and the next try with a_1.mp3 goes through.
    if (to == run.out + "/a.mp3") WriteBytes(to, 3);  // another program was quicker
    return real.renameNoReplace(from, to);
  };
  const CollectOutcome outcome = run.Collect();
  EXPECT_EQ(outcome.delivered, std::vector<std::string>{run.out + "/a_1.mp3"});
  EXPECT_EQ(fs::file_size(run.dir / "a.mp3"), 3u);
}

TEST(ResultCollector, AFailedRenameLeavesTheFileUnderItsTemporaryName) {
  Collection run;
  const std::string temp = run.Add("a", "a~1").TempOutputPath;
  WriteBytes(temp, 10);
  // Refuses whatever name is tried, so the encoded bytes can only stay where they are, and the
  // fate has to say so.
  run.files.renameNoReplace = [](const std::string&, const std::string&) {
    return RenameOutcome::Failed;
  };
  const CollectOutcome outcome = run.Collect();
  EXPECT_EQ(outcome.end, CollectEnd::Failure);
  EXPECT_EQ(outcome.fates[0], OutputFate::RenameFailed);
  EXPECT_EQ(fs::file_size(temp), 10u);
  EXPECT_TRUE(run.delivered.empty());
}

TEST(ResultCollector, StopsWhenThePauseSaysTheProgramIsClosing) {
  Collection run;
  const std::string temp = run.Add("a", "a~1").TempOutputPath;
  WriteBytes(temp, 10);
  // The lock forces the collector to wait. Without it the output would be taken at the first look
  // and the pause hook not be asked.
  HeldLock lock(temp);
  run.hooks.pause = [](milliseconds) { return false; };
  EXPECT_EQ(run.Collect().end, CollectEnd::Aborted);
}

}  // namespace
}  // namespace corvelle
