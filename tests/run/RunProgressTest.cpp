// The run's progress: expected output sizes, the estimate from growing outputs, its line.
#include "run/RunProgress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "common/PartialOutputName.h"
#include "support/TempDir.h"
#include "support/WavFixture.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

// Checks how a run's progress is worked out from what encoders leave on disk. The first tests
// cover plain functions: the size foretold from playing time and bitrate, the number of lanes, the
// text of the line. The rest call Start and then Update at chosen clock times, while a map of
// sizes and locks plays the disk. Jobs go to the lanes in turn, so with two lanes o0 and o2 share
// one, o1 and o3 the other. The progress object remembers finished outputs between updates, so the
// order of the calls matters.
TEST(RunProgress, TheExpectedSizeIsThePlayingTimeAtTheChosenBitrate) {
  fixture::TempDir dir;
  fixture::WavShape stereo;
  stereo.frames = 88200;  // two seconds
  const std::string twoSeconds = fixture::WriteWav(dir / "stereo.wav", stereo).string();
  fixture::WavShape mono = stereo;
  mono.channels = 1;
  const std::string monoSource = fixture::WriteWav(dir / "mono.wav", mono).string();
  const std::string notWave = (dir / "text.wav").string();
  // The unnamed stream closes at the end of this statement, so the text is on disk before a case
  // reads the file.
  std::ofstream(notWave) << "RIFF, and nothing of a WAVE";

  const struct {
    const char* what;
    const char* encoder;
    void (*options)(EncoderOptionSet&);
    const std::string& source;
    // The size is bitrate / 8 * seconds, so 128000 / 8 * 2 = 32000. No value means that no size
    // can be foretold.
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"l3enc", "Fraunhofer L3ENC", [](EncoderOptionSet& o) { o.L3encBitrate = "-br 128000"; },
       twoSeconds, 32000},
      {"l3enc, a rate not in its list", "Fraunhofer L3ENC",
       [](EncoderOptionSet& o) { o.L3encBitrate = "-br 100000"; }, twoSeconds, std::nullopt},
      {"tompg counts per channel", "Xing TOMPG", [](EncoderOptionSet& o) { o.TompgBitrate = "-B64"; },
       twoSeconds, 32000},
      {"tompg on a mono source", "Xing TOMPG", [](EncoderOptionSet& o) { o.TompgBitrate = "-B64"; },
       monoSource, 16000},
      {"tompg in mono mode", "Xing TOMPG",
       [](EncoderOptionSet& o) {
         // Mono mode counts one channel even for the stereo source: 64000 / 8 * 2 = 16000, against
         // 32000 without the mode.
         o.TompgBitrate = "-B64";
         o.TompgMode = "-M3";
       },
       twoSeconds, 16000},
      {"BladeEnc", "Blade's MP3 Encoder", [](EncoderOptionSet& o) { o.BladeBitrate = "-320"; },
       twoSeconds, 80000},
      {"dwav2mp3 takes its own", "Denial DWAV2MP3", [](EncoderOptionSet&) {}, twoSeconds,
       std::nullopt},
      {"not a WAV file", "Fraunhofer L3ENC",
       [](EncoderOptionSet& o) { o.L3encBitrate = "-br 128000"; }, notWave, std::nullopt},
  };
  for (const auto& c : cases) {
    EncoderOptionSet options;
    c.options(options);
    EncodeJob job;
    job.SourcePath = c.source;
    job.TempSourcePath = c.source;
    EXPECT_EQ(ExpectedOutputBytes(job, c.encoder, options), c.bytes) << c.what;
  }
  // BladeEnc reads its source under the "~" name.
  EncodeJob renamed;
  // SourcePath names a file that is no WAV, so a size can come only from TempSourcePath: 128000 /
  // 8 * 2 = 32000.
  renamed.SourcePath = notWave;
  renamed.TempSourcePath = twoSeconds;
  EncoderOptionSet blade;
  blade.BladeBitrate = "-128";
  EXPECT_EQ(ExpectedOutputBytes(renamed, "Blade's MP3 Encoder", blade), 32000u);
  EXPECT_EQ(ExpectedOutputBytes(renamed, "Fraunhofer L3ENC", EncoderOptionSet{}), std::nullopt);
}

TEST(RunProgress, BladeEncIsFollowedOnEveryProcessingUnit) {
  // Six units turn BladeEnc's one job into six lanes, and a count of 0 still leaves one lane. For
  // L3ENC four jobs stay four lanes.
  EXPECT_EQ(ProgressLanes("Blade's MP3 Encoder", 1, 6), 6u);
  EXPECT_EQ(ProgressLanes("Blade's MP3 Encoder", 1, 0), 1u);
  EXPECT_EQ(ProgressLanes("Fraunhofer L3ENC", 4, 6), 4u);
}

TEST(RunProgress, TheLineCountsFilesPercentAndTimeLeft) {
  // The percent is cut, not rounded: 0.417 gives 41, and 0.9999 gives 99, so 100 does not show
  // early. 3725 s reads as 1 h, 2 min and 5 s. Without a time left, that part of the line drops
  // out.
  const struct {
    ProgressEstimate estimate;
    const char* line;
  } cases[] = {
      {{3, 8, 0.417, seconds(52)}, "3 of 8 files \u00b7 41 % \u00b7 about 0:52 left"},
      {{0, 1, 0.0, std::nullopt}, "0 of 1 file \u00b7 0 %"},
      {{7, 8, 0.9999, seconds(3725)}, "7 of 8 files \u00b7 99 % \u00b7 about 1:02:05 left"},
      {{8, 8, 1.0, seconds(0)}, "8 of 8 files \u00b7 100 % \u00b7 about 0:00 left"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgressLine(c.estimate), c.line);
  EXPECT_EQ(ProgressCaption(cases[0].estimate, "Corvelle"), "41 % \u00b7 Corvelle");
}

// Outputs as a map from path to size and lock, in place of the disk.
struct StagedOutputs {
  std::map<std::string, std::pair<std::uint64_t, bool>> files;  // size, still locked
  // Counts the calls of the four replaced functions, so a test can tell whether an update touched
  // the disk.
  int lookups = 0;

  // The lambdas hold a pointer to this object, so it must outlive the returned system and stay
  // where it is. They read the map when called, which lets a test change the files between two
  // updates.
  RunFileSystem System() {
    RunFileSystem fs = RunFileSystem::Real();
    fs.exists = [this](const std::string& path) {
      ++lookups;
      return files.count(path) > 0;
    };
    fs.fileSize = [this](const std::string& path) -> std::optional<std::uint64_t> {
      ++lookups;
      const auto found = files.find(path);
      if (found == files.end()) return std::nullopt;
      return found->second.first;
    };
    fs.listFolder = [this](const std::string& folder) {
      ++lookups;
      std::vector<std::string> names;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // in "/out" the path "/out/o0" gives "o0".
      for (const auto& [path, file] : files)
        if (path.rfind(folder + "/", 0) == 0) names.push_back(path.substr(folder.size() + 1));
      return names;
    };
    fs.probe = [this](const std::string& path) {
      ++lookups;
      const auto found = files.find(path);
      if (found == files.end()) return ExclusiveProbe::Missing;
      return found->second.second ? ExclusiveProbe::StillWriting : ExclusiveProbe::Finished;
    };
    return fs;
  }
};

// Sets the output path alone, numbered from 0. A longer list thus begins with the same paths as a
// shorter one, which the test with repeated Start calls relies on.
std::vector<EncodeJob> Jobs(int count) {
  std::vector<EncodeJob> jobs(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) jobs[static_cast<std::size_t>(i)].TempOutputPath = "/out/o" + std::to_string(i);
  return jobs;
}

ExpectedSize Always(std::optional<std::uint64_t> bytes) {
  return [bytes](const EncodeJob&) { return bytes; };
}

TEST(RunProgress, GrowingOutputsInTwoLanesRiseToTheWholeAndTellTheTimeLeft) {
  StagedOutputs disk;
  const RunFileSystem files = disk.System();
  const Clock::time_point start{};
  RunProgress progress(4, start);
  progress.Start(Jobs(4), 2, Always(1000));

  // No output exists yet, so there is no rate from which a time left could be projected.
  ProgressEstimate now = progress.Update(files, start + seconds(1));
  EXPECT_EQ(now.finished, 0u);
  EXPECT_EQ(now.fraction, 0.0);
  EXPECT_FALSE(now.left);

  // Lane 0 writes o0, lane 1 writes o1; both locked while they grow.
  disk.files["/out/o0"] = {500, true};
  disk.files["/out/o1"] = {300, true};
  // 500 + 300 of 4 * 1000 expected bytes is a fifth.
  now = progress.Update(files, start + seconds(8));
  EXPECT_EQ(now.finished, 0u);
  EXPECT_DOUBLE_EQ(now.fraction, 0.2);
  ASSERT_TRUE(now.left);
  EXPECT_EQ(*now.left, seconds(32));  // 8 s for a fifth: 32 s for the rest

  // o0 is complete and unlocked; lane 1 has moved on to o3, so o1 is done although locked.
  disk.files["/out/o0"] = {1010, false};
  disk.files["/out/o3"] = {100, true};
  now = progress.Update(files, start + seconds(12));
  EXPECT_EQ(now.finished, 2u);
  EXPECT_DOUBLE_EQ(now.fraction, (1000 + 1000 + 100) / 4000.0);
  // 2100 / 4000 is 52.5 %, cut to 52. The length 18 is in bytes, as the middle dot takes two in
  // UTF-8.
  EXPECT_EQ(ProgressLine(now).substr(0, 18), "2 of 4 files \u00b7 52");

  // A locked output past its size is still written: never more than 99 % of it.
  disk.files["/out/o2"] = {2000, true};
  disk.files["/out/o3"] = {1000, false};
  // o2 counts for at most 990 of its 1000, so the whole is 3990 / 4000 = 99.75 %, shown as 99.
  now = progress.Update(files, start + seconds(16));
  EXPECT_EQ(now.finished, 3u);
  EXPECT_EQ(now.Percent(), 99);

  disk.files["/out/o2"] = {2000, false};
  now = progress.Update(files, start + seconds(17));
  EXPECT_EQ(now.finished, 4u);
  EXPECT_EQ(now.Percent(), 100);
  EXPECT_EQ(*now.left, seconds(0));

  // Finished sources are not looked at again.
  disk.lookups = 0;
  progress.Update(files, start + seconds(18));
  EXPECT_EQ(disk.lookups, 0);
}

TEST(RunProgress, OurEncodersGrowAHiddenPartialOutputThatIsRenamedIntoPlaceAtTheEnd) {
  StagedOutputs disk;
  const RunFileSystem files = disk.System();
  RunProgress progress(3, Clock::time_point{});
  progress.Start(Jobs(3), 2, Always(1000));
  const std::string partial0 = "/out/" + PartialOutputName("o0", 4711, 0);
  const std::string partial1 = "/out/" + PartialOutputName("o1", 4712, 0);
  disk.files[partial0] = {400, true};
  disk.files[partial1] = {100, true};
  disk.files["/out/.o2.x.part"] = {900, true};  // not ours: no process id and counter
  ProgressEstimate now = progress.Update(files, Clock::time_point{});
  EXPECT_EQ(now.finished, 0u);
  // 400 + 100 bytes; the 900 of the foreign partial file stay out of the sum.
  EXPECT_DOUBLE_EQ(now.fraction, 500 / 3000.0);

  // o0 complete under its name; lane 0 has begun o2, whose output is only a partial one yet.
  disk.files.erase(partial0);
  disk.files["/out/o0"] = {1000, false};
  disk.files["/out/" + PartialOutputName("o2", 4713, 0)] = {200, true};
  now = progress.Update(files, Clock::time_point{});
  // o1 is still growing in lane 1, so o2 having begun in lane 0 says nothing about it.
  EXPECT_EQ(now.finished, 1u);
  EXPECT_DOUBLE_EQ(now.fraction, (1000 + 100 + 200) / 3000.0);

  // o1's encoder failed and left nothing: lane 1 has nothing after it, so it waits; a lane that
  // moved on would have counted it as ended.
  disk.files.erase(partial1);
  EXPECT_EQ(progress.Update(files, Clock::time_point{}).finished, 1u);
}

TEST(RunProgress, WithoutAnExpectedSizeOnlyFinishedSourcesCount) {
  StagedOutputs disk;
  const RunFileSystem files = disk.System();
  RunProgress progress(3, Clock::time_point{});
  progress.Start(Jobs(3), 1, Always(std::nullopt));
  disk.files["/out/o0"] = {5000, true};
  // 5000 bytes are there, but with no expected size they cannot be turned into a share.
  EXPECT_EQ(progress.Update(files, Clock::time_point{} + seconds(5)).fraction, 0.0);
  disk.files["/out/o0"] = {5000, false};
  const ProgressEstimate now = progress.Update(files, Clock::time_point{} + seconds(6));
  EXPECT_EQ(now.finished, 1u);
  EXPECT_DOUBLE_EQ(now.fraction, 1.0 / 3.0);
  // One of three sources took 6 s, so the other two are given 12 s.
  EXPECT_EQ(*now.left, seconds(12));
}

TEST(RunProgress, SourcesStartedOneByOneKeepWhatIsKnownOfTheEarlierOnes) {
  // The ACM menu: each call hears of the sources planned so far; the run has three.
  StagedOutputs disk;
  const RunFileSystem files = disk.System();
  RunProgress progress(3, Clock::time_point{});
  progress.Start(Jobs(1), 1, Always(1000));
  disk.files["/out/o0"] = {1000, false};
  EXPECT_EQ(progress.Update(files, Clock::time_point{}).finished, 1u);
  // The list names o0 again; its finished state must survive this second call.
  progress.Start(Jobs(2), 1, Always(1000));
  disk.files["/out/o1"] = {500, true};
  const ProgressEstimate now = progress.Update(files, Clock::time_point{});
  EXPECT_EQ(now.total, 3u);
  EXPECT_EQ(now.finished, 1u);
  // 1000 + 500 of 3000: the third source weighs in before it is planned, because the total was
  // given to the constructor.
  EXPECT_DOUBLE_EQ(now.fraction, 0.5);
}

}  // namespace
}  // namespace corvelle
