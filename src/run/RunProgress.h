// How far the encoders of a run have come, estimated from the growth of each output.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "common/PathStyle.h"
#include "encoders/EncoderOptionSet.h"
#include "run/EncodeJob.h"
#include "run/RunFileSystem.h"

namespace corvelle {

// The length an encoder's output will have: the playing time of the file it reads at the
// bitrate the options give it. None when the options fix no bitrate (DWAV2MP3 takes its own)
// or name one outside the encoder's list, or when the source cannot be read as a WAV file.
std::optional<std::uint64_t> ExpectedOutputBytes(const EncodeJob& job,
                                                 const std::string& encoderName,
                                                 const EncoderOptionSet& options);

// The expected output size of a planned source, asked once for each when it is first looked at.
using ExpectedSize = std::function<std::optional<std::uint64_t>(const EncodeJob& job)>;

// How many sources are written at once, for following them: the script's lanes, except for
// BladeEnc, whose one command encodes its sources in list order on every processing unit.
std::size_t ProgressLanes(const std::string& encoderName, std::size_t scriptLanes,
                          unsigned processingUnits = std::thread::hardware_concurrency());

struct ProgressEstimate {
  std::size_t finished = 0;  // outputs complete
  std::size_t total = 0;     // sources of the run
  double fraction = 0;       // of the whole work, 0 to 1
  std::optional<std::chrono::seconds> left;  // none until it can be told
  // The fraction in whole percent, rounded down: 100 only when every output is complete.
  int Percent() const;
};

// "3 of 8 files · 41 % · about 0:52 left"; without the time while it cannot be told.
std::string ProgressLine(const ProgressEstimate& estimate);

// The window's caption with the percentage before it, for the task bar: "41 % · caption".
std::string ProgressCaption(const ProgressEstimate& estimate, const std::string& caption);

// Follows the outputs of a run while its encoders run. Each lane runs its sources one after
// another (LaneOf), so only the first unfinished source of each lane is looked at: a tick costs
// a few file lookups per lane and one listing of the output folder, however long the list. An
// encoder writes its output where the run told it to, or (ours) under a hidden partial name
// beside it until it is complete (PartialOutputName). A source counts as finished once its
// output is complete (there, and no longer locked by its encoder) or once the next source of
// its lane has begun. The one being written counts by the size written so far against its
// expected size; where that size is not known, only finished sources count.
class RunProgress {
 public:
  RunProgress(std::size_t total, std::chrono::steady_clock::time_point start,
              PathStyle style = kNativePathStyle);

  // The encoders start on these sources (by position; those of an earlier call keep what is
  // known of them) in `lanes` lanes.
  void Start(const std::vector<EncodeJob>& jobs, std::size_t lanes, ExpectedSize expected);

  // Looks at the outputs now.
  ProgressEstimate Update(const RunFileSystem& files, std::chrono::steady_clock::time_point now);

 private:
  struct Source {
    EncodeJob job;
    std::string outputName;  // the file name of job.TempOutputPath
    bool asked = false;  // expected holds the answer
    std::optional<std::uint64_t> expected;
    double done = 0;  // 0 to 1
    bool finished = false;
  };

  bool Begun(const Source& source, const RunFileSystem& files) const;
  std::optional<std::uint64_t> WrittenSoFar(const Source& source, const RunFileSystem& files,
                                            std::optional<std::uint64_t> outputSize) const;
  void FindPartialOutputs(const RunFileSystem& files);
  void Follow(std::size_t position, const RunFileSystem& files);

  std::size_t total_;
  std::chrono::steady_clock::time_point start_;
  PathStyle style_;
  std::string outputFolder_;  // the run's outputs all lie in one folder
  // This tick's partial outputs: the output's file name to the partial file's path.
  std::unordered_map<std::string, std::string> partials_;
  std::vector<Source> sources_;
  std::size_t lanes_ = 1;
  ExpectedSize expectedSize_;
  std::vector<std::size_t> cursors_;  // per lane, the first position not yet finished
};

}  // namespace corvelle
