// The run's progress from the sizes of its outputs against the sizes their sources foretell.
#include "run/RunProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/FileSpec.h"
#include "common/PartialOutputName.h"
#include "encoders/EncoderName.h"
#include "encoders/FragmentTables.h"
#include "run/BatchScript.h"
#include "wav/WaveFile.h"

namespace corvelle {
namespace {

// An output this close to its expected size, and no longer locked, is complete. Our encoders
// lock until they are done; another program may write without a lock, and its output is then
// complete only when it has its size (a constant bitrate gives it within a frame or two).
constexpr double kCompleteShare = 0.9;
// A source being written never shows as done: only a complete output does.
constexpr double kMostWhileWriting = 0.99;
// The time left is told once this much of the work, and this much time, lie behind.
constexpr double kLeastShareForTime = 0.02;
constexpr std::chrono::seconds kLeastTimeForTime{1};
// "Mono" in TOMPG's mode list Combo4.
constexpr int kTompgMonoPosition = 3;

// The bitrate in bit/s the options give the encoder; the bitrate lists show kbit/s.
std::optional<std::uint64_t> BitsPerSecond(EncoderKind kind, const EncoderOptionSet& options,
                                           unsigned channels) {
  const BitrateTable* table = BitrateTableFor(kind);
  if (table == nullptr) return std::nullopt;
  const std::optional<int> position = EntryPosition(table->entries, options.*(table->field));
  if (!position) return std::nullopt;
  const std::string_view shown = table->entries[static_cast<std::size_t>(*position)].shown;
  std::uint64_t kbps = 0;
  for (char digit : shown) kbps = kbps * 10 + static_cast<std::uint64_t>(digit - '0');
  // TOMPG counts its bitrate per channel; its mode "Mono" makes one channel of any source.
  if (kind == EncoderKind::Tompg) {
    const bool mono = EntryPosition(kCombo4Entries, options.TompgMode) == kTompgMonoPosition;
    const unsigned streamChannels = mono ? 1 : std::min(channels, 2u);
    kbps *= std::max(streamChannels, 1u);
  }
  return kbps * 1000;
}

std::string Clock(std::chrono::seconds time) {
  const long long total = time.count();
  char text[32];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  }
  return text;
}

}  // namespace

std::optional<std::uint64_t> ExpectedOutputBytes(const EncodeJob& job,
                                                 const std::string& encoderName,
                                                 const EncoderOptionSet& options) {
  const bool bladeEnc = KindOf(encoderName) == EncoderKind::BladeEnc;
  const std::optional<WaveFile> wave = OpenWave(EncoderSourcePath(job, bladeEnc));
  if (!wave || wave->Format().sampleRate == 0) return std::nullopt;
  const std::optional<std::uint64_t> bits =
      BitsPerSecond(KindOf(encoderName), options, wave->Format().channels);
  if (!bits) return std::nullopt;
  const double seconds =
      static_cast<double>(wave->FrameCount()) / static_cast<double>(wave->Format().sampleRate);
  return static_cast<std::uint64_t>(seconds * static_cast<double>(*bits) / 8.0);
}

std::size_t ProgressLanes(const std::string& encoderName, std::size_t scriptLanes,
                          unsigned processingUnits) {
  if (KindOf(encoderName) != EncoderKind::BladeEnc) return scriptLanes;
  return std::max<std::size_t>(processingUnits, 1);
}

int ProgressEstimate::Percent() const {
  if (total > 0 && finished >= total) return 100;
  return std::clamp(static_cast<int>(std::floor(fraction * 100.0)), 0, 99);
}

std::string ProgressLine(const ProgressEstimate& estimate) {
  std::string line = std::to_string(estimate.finished) + " of " + std::to_string(estimate.total) +
                     (estimate.total == 1 ? " file" : " files") + " \u00b7 " +
                     std::to_string(estimate.Percent()) + " %";
  if (estimate.left) line += " \u00b7 about " + Clock(*estimate.left) + " left";
  return line;
}

std::string ProgressCaption(const ProgressEstimate& estimate, const std::string& caption) {
  return std::to_string(estimate.Percent()) + " % \u00b7 " + caption;
}

RunProgress::RunProgress(std::size_t total, std::chrono::steady_clock::time_point start,
                         PathStyle style)
    : total_(total), start_(start), style_(style) {}

void RunProgress::Start(const std::vector<EncodeJob>& jobs, std::size_t lanes,
                        ExpectedSize expected) {
  const std::size_t known = sources_.size();
  sources_.resize(jobs.size());
  for (std::size_t i = known; i < jobs.size(); ++i) {
    sources_[i].job = jobs[i];
    std::string folder;
    dufile_SplitFileSpec(jobs[i].TempOutputPath, folder, sources_[i].outputName, style_);
    // "/x.mp3" splits into "" and "x.mp3".
    if (folder.empty() && style_ == PathStyle::Posix) folder.assign(1, '/');
    if (i == 0) outputFolder_ = folder;
  }
  expectedSize_ = std::move(expected);
  // The cursors go on where they stood unless the lanes change (the ACM menu's calls).
  if (cursors_.size() == std::max<std::size_t>(lanes, 1)) return;
  lanes_ = std::max<std::size_t>(lanes, 1);
  cursors_.assign(lanes_, 0);
  // A lane's first position is its own number (LaneOf).
  for (std::size_t lane = 0; lane < lanes_; ++lane) {
    std::size_t& cursor = cursors_[lane];
    cursor = lane;
    while (cursor < sources_.size() && sources_[cursor].finished) cursor = NextInLane(cursor, lanes_);
  }
}

bool RunProgress::Begun(const Source& source, const RunFileSystem& files) const {
  return partials_.count(source.outputName) > 0 || files.exists(source.job.TempOutputPath);
}

std::optional<std::uint64_t> RunProgress::WrittenSoFar(
    const Source& source, const RunFileSystem& files,
    std::optional<std::uint64_t> outputSize) const {
  const auto partial = partials_.find(source.outputName);
  if (partial == partials_.end()) return outputSize;
  const std::optional<std::uint64_t> partialSize = files.fileSize(partial->second);
  if (!outputSize || (partialSize && *partialSize > *outputSize)) return partialSize;
  return outputSize;
}

void RunProgress::FindPartialOutputs(const RunFileSystem& files) {
  partials_.clear();
  for (const std::string& entry : files.listFolder(outputFolder_)) {
    std::string output = OutputNameOfPartial(entry);
    if (!output.empty())
      partials_[std::move(output)] = JoinFolderFile(outputFolder_, entry, style_);
  }
}

// The source at a position, the first unfinished one of its lane: how far it has come.
void RunProgress::Follow(std::size_t position, const RunFileSystem& files) {
  Source& source = sources_[position];
  if (!source.asked) {
    source.asked = true;
    if (expectedSize_) source.expected = expectedSize_(source.job);
  }
  const std::string& output = source.job.TempOutputPath;
  const std::optional<std::uint64_t> size = files.fileSize(output);
  const std::optional<std::uint64_t> written = WrittenSoFar(source, files, size);
  if (written && source.expected && *source.expected > 0) {
    source.done = std::min(kMostWhileWriting, static_cast<double>(*written) /
                                                  static_cast<double>(*source.expected));
  }
  const bool nearlyAll = !source.expected || (size && static_cast<double>(*size) >=
                                                          kCompleteShare * *source.expected);
  bool complete = size && nearlyAll && files.probe(output) == ExclusiveProbe::Finished;
  // The lane has moved on: the encoder of this source has ended.
  const std::size_t next = NextInLane(position, lanes_);
  if (!complete && next < sources_.size()) complete = Begun(sources_[next], files);
  if (complete) {
    source.finished = true;
    source.done = 1;
  }
}

ProgressEstimate RunProgress::Update(const RunFileSystem& files,
                                     std::chrono::steady_clock::time_point now) {
  const bool unfinished = std::any_of(cursors_.begin(), cursors_.end(),
                                      [this](std::size_t cursor) { return cursor < sources_.size(); });
  if (unfinished) FindPartialOutputs(files);
  for (std::size_t lane = 0; lane < cursors_.size(); ++lane) {
    std::size_t& cursor = cursors_[lane];
    while (cursor < sources_.size()) {
      Follow(cursor, files);
      if (!sources_[cursor].finished) break;
      cursor = NextInLane(cursor, lanes_);
    }
  }

  // Each source weighs its expected size; one of unknown size (not foreseeable, not asked yet,
  // or not yet planned) weighs the mean of the known ones.
  double knownWeight = 0;
  std::size_t knownCount = 0;
  for (const Source& source : sources_) {
    if (source.expected) {
      knownWeight += static_cast<double>(*source.expected);
      ++knownCount;
    }
  }
  const double meanWeight = knownCount > 0 && knownWeight > 0 ? knownWeight / knownCount : 1.0;
  ProgressEstimate estimate;
  estimate.total = std::max(total_, sources_.size());
  double doneWeight = 0;
  for (const Source& source : sources_) {
    if (source.finished) ++estimate.finished;
    const double weight = source.expected ? static_cast<double>(*source.expected) : meanWeight;
    doneWeight += weight * (source.expected || source.finished ? source.done : 0.0);
  }
  const double allWeight =
      knownWeight + meanWeight * static_cast<double>(estimate.total - knownCount);
  estimate.fraction = allWeight > 0 ? std::clamp(doneWeight / allWeight, 0.0, 1.0) : 0.0;

  const auto elapsed = now - start_;
  if (estimate.fraction >= kLeastShareForTime && elapsed >= kLeastTimeForTime) {
    const double seconds = std::chrono::duration<double>(elapsed).count() *
                           (1.0 - estimate.fraction) / estimate.fraction;
    estimate.left = std::chrono::seconds(static_cast<long long>(std::lround(seconds)));
  }
  return estimate;
}

}  // namespace corvelle
