// Planning: stems, first characters, run numbers that skip taken names, root and Windows folders.
#include "run/RunPlanner.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/ProcessGroup.h"
#include "support/TempDir.h"
#include "support/Mp3Fixture.h"

namespace corvelle {
namespace {

// A disk that holds exactly the given names; every path has a short form, and every folder
// takes reservations (kept in memory, never on the real disk).
RunFileSystem DiskHolding(std::set<std::string> taken) {
  // Starts from the real functions and replaces three. The set is captured by value because the
  // parameter is gone when the lambda is called.
  RunFileSystem files = RunFileSystem::Real();
  files.exists = [taken](const std::string& path) { return taken.count(path) > 0; };
  files.shortPath = [](const std::string& path) { return std::optional<std::string>(path); };
  // A reservation succeeds whatever the name, so the numbers in these tests depend on the taken
  // names alone.
  files.createNew = [](const std::string&, const std::string&) { return CreateOutcome::Created; };
  return files;
}

TEST(RunPlanner, StemStopsAtTheFirstDotAndTheFirstCharacterIsWhole) {
  // The stem ends at the first dot, not the last, so a leading dot leaves it empty while the first
  // character is still the dot. In the last row \xC3 announces two bytes, but the bracket cannot
  // follow it, so it is taken as a single byte.
  const struct {
    std::string name, stem, first;
  } cases[] = {
      {"my.song.wav", "my", "m"},
      {"song", "song", "s"},
      {".hidden.wav", "", "."},
      {"\xC3\x84rger.wav", "\xC3\x84rger", "\xC3\x84"},          // Ä: two bytes
      {"\xE2\x82\xAC.wav", "\xE2\x82\xAC", "\xE2\x82\xAC"},      // €: three bytes
      {"\xC3(broken).wav", "\xC3(broken)", "\xC3"},              // not UTF-8: one byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StemOf(c.name), c.stem) << c.name;
    EXPECT_EQ(FirstCharacterOf(c.name), c.first) << c.name;
  }
}

TEST(RunPlanner, RunNumbersSkipTakenNamesAndGoOnCountingAcrossSources) {
  const struct {
    const char* what;
    bool bladeEnc;
    std::set<std::string> taken;
    std::vector<std::string> tempStems;
  } cases[] = {
      {"nothing taken", false, {}, {"s~1", "t~2", "s~3"}},
      {"S~1.mp3 in the output folder", false, {"/mp3/s~1.mp3"}, {"s~2", "t~3", "s~4"}},
      {"a .wav name only matters to BladeEnc", false, {"/wav/s~1.wav"}, {"s~1", "t~2", "s~3"}},
      {"BladeEnc: S~1.wav in the source folder", true, {"/wav/s~1.wav"}, {"s~2", "t~3", "s~4"}},
      {"both kinds of name", true, {"/mp3/s~1.mp3", "/wav/s~2.wav", "/wav/t~3.wav"},
       {"s~3", "t~4", "s~5"}},
  };
  for (const auto& c : cases) {
    const RunFileSystem files = DiskHolding(c.taken);
    const JobPlanContext context{"/mp3", "/mp3", c.bladeEnc, PathStyle::Posix};
    // Shared by the three calls, which advance it. In the last row 1 is taken by an .mp3 and 2 by
    // a .wav, so the song gets s~3; the tune then starts at 4, and the taken t~3.wav is not even
    // tried.
    int N = 1;
    std::vector<std::string> stems;
    for (const char* source : {"/wav/song.one.wav", "/wav/tune.wav", "/wav/song.two.wav"})
      stems.push_back(PlanJob(source, context, N, files).TempStem);
    EXPECT_EQ(stems, c.tempStems) << c.what;
  }
}

TEST(RunPlanner, FillsEveryFieldOfTheRecord) {
  const RunFileSystem files = DiskHolding({});
  int N = 7;
  const EncodeJob job = PlanJob("/home/u/my wav/my.song.wav",
                                {"/home/u/mp3", "/short/mp3", true, PathStyle::Posix}, N, files);
  // The final name and the reservation use the output folder as the user gave it; only the
  // temporary output uses the short form. The temporary source stays beside its source, because
  // there it is only renamed.
  EXPECT_EQ(job, (EncodeJob{"/home/u/my wav/my.song.wav", "my", "/home/u/mp3/my.mp3", "m~7",
                            "/short/mp3/m~7.mp3", "/home/u/my wav/m~7.wav",
                            "/home/u/mp3/.m~7.mp3.reserved"}));
  EXPECT_EQ(N, 8);
}

TEST(RunPlanner, RootFoldersJoinWithOneSeparator) {
  const RunFileSystem files = DiskHolding({});
  int N = 1;
  // The dereference relies on DiskHolding giving a short form for each path; an empty optional
  // must not be dereferenced.
  const EncodeJob posix = PlanJob("/song.wav", {"/", *ShortOutputFolder("/", files, PathStyle::Posix),
                                                true, PathStyle::Posix},
                                  N, files);
  EXPECT_EQ(posix.PlannedPath, "/song.mp3");
  EXPECT_EQ(posix.TempOutputPath, "/s~1.mp3");
  EXPECT_EQ(posix.TempSourcePath, "/s~1.wav");

  N = 1;
  // The short form drops the trailing backslash, so that joining adds exactly one. "C:" alone
  // would mean the current folder of the drive, so the joined path needs that separator.
  const std::string shortRoot = *ShortOutputFolder("C:\\", files, PathStyle::Windows);
  EXPECT_EQ(shortRoot, "C:");
  const EncodeJob windows =
      PlanJob("C:\\WAV\\SONG1.WAV", {"C:", shortRoot, false, PathStyle::Windows}, N, files);
  EXPECT_EQ(windows.PlannedPath, "C:\\SONG1.mp3");
  EXPECT_EQ(windows.TempOutputPath, "C:\\S~1.mp3");
}

// An empty path stays empty instead of turning into the working folder, which would look like a
// path that exists. The root row shows that no double slash appears.
TEST(RunPlanner, OnlyARelativePosixPathIsJoinedToTheWorkingFolder) {
  const struct {
    std::string path, workingFolder;
    PathStyle style;
    std::string resolved;
  } cases[] = {
      {"bin/l3enc", "/home/u", PathStyle::Posix, "/home/u/bin/l3enc"},
      {"l3enc", "/", PathStyle::Posix, "/l3enc"},
      {"/opt/l3enc", "/home/u", PathStyle::Posix, "/opt/l3enc"},
      {"", "/home/u", PathStyle::Posix, ""},
      {"l3enc", "", PathStyle::Posix, "l3enc"},  // no working folder: left to fail later
      {"L3ENC\\L3ENC.EXE", "C:\\WORK", PathStyle::Windows, "L3ENC\\L3ENC.EXE"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolvedPath(c.path, c.workingFolder, c.style), c.resolved) << c.path;
}

// A process id that no process holds any more.
std::int64_t EndedProcessId() {
  const pid_t child = fork();
  // _exit skips the exit handlers and stream buffers copied from the parent, so the child cannot
  // print test output a second time.
  if (child == 0) _exit(0);
  int status = 0;
  // Collects the child. Until then it would remain as a zombie and its id would still be held.
  waitpid(child, &status, 0);
  return child;
}

// A crashed run's reservation whose id now names another process (after a restart, say) is
// cleared: the start time it holds is not that process's.
TEST(RunPlanner, AReservationWhoseIdWasGivenToAnotherProcessIsCleared) {
  namespace fs = std::filesystem;
  fixture::TempDir dir;
  const RunFileSystem files = RunFileSystem::Real();
  const std::string out = dir.Path().string();
  const JobPlanContext context{out, out, false, PathStyle::Posix};
  // The parent serves as a process that is surely running and is not this one.
  const std::uint64_t parentStart = *ProcessStartTime(getppid());
  const fs::path holder = dir / ".s~1.mp3.reserved";
  const fs::path reused = dir / ".s~2.mp3.reserved";
  std::ofstream(holder) << getppid() << " " << parentStart << "\n";
  // Same id, but a start time one off, as if the number had passed to a later process. The line
  // above has the matching time and must be respected.
  std::ofstream(reused) << getppid() << " " << parentStart + 1 << "\n";
  int N = 1;
  // Number 2 is cleared on the way but not used in this call, so the plan goes on to 3.
  EXPECT_EQ(PlanJob("/wav/song.wav", context, N, files).TempStem, "s~3");
  EXPECT_TRUE(fs::exists(holder));
  EXPECT_FALSE(fs::exists(reused)) << "a reused id keeps a crashed run's reservation for good";
}

TEST(RunPlanner, ANumberReservedByARunningProgramIsPassedOverAndAStaleOneCleared) {
  namespace fs = std::filesystem;
  fixture::TempDir dir;
  const RunFileSystem files = RunFileSystem::Real();
  const std::string out = dir.Path().string();
  const JobPlanContext context{out, out, false, PathStyle::Posix};
  const fs::path live = dir / ".s~1.mp3.reserved";
  const fs::path stale = dir / ".s~2.mp3.reserved";
  // Holds an id without a start time. While a process with that id runs, this alone keeps the
  // number reserved.
  std::ofstream(live) << getppid() << "\n";
  std::ofstream(stale) << EndedProcessId() << "\n";

  int N = 1;
  const EncodeJob job = PlanJob("/wav/song.wav", context, N, files);
  EXPECT_EQ(job.TempStem, "s~3");
  EXPECT_TRUE(fs::exists(live));
  EXPECT_FALSE(fs::exists(stale)) << "a crashed run's reservation stays for good";
  // Ours now, beside the output: the output's own name stays free for the encoder.
  EXPECT_EQ(job.ReservationPath, (dir / ".s~3.mp3.reserved").string());
  // The reservation holds this process's id and start time, the pair another run needs to tell a
  // live owner from a reused id.
  EXPECT_EQ(fixture::ReadFileBytes(job.ReservationPath),
            std::to_string(getpid()) + " " + std::to_string(*ProcessStartTime(getpid())) + "\n");
  EXPECT_FALSE(fs::exists(job.TempOutputPath));
  // The next run finds the cleared number free again.
  N = 1;
  fs::remove(job.ReservationPath);
  EXPECT_EQ(PlanJob("/wav/song.wav", context, N, files).TempStem, "s~2");
}

TEST(RunPlanner, AnOutputFolderWithoutShortFormIsMissing) {
  RunFileSystem files = RunFileSystem::Real();
  // The real file system finds no such folder, and the empty optional is how a missing output
  // folder is reported.
  EXPECT_FALSE(ShortOutputFolder("/no/such/folder/anywhere", files, PathStyle::Posix));
}

}  // namespace
}  // namespace corvelle
