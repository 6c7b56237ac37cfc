// Collecting the finished outputs of an encoding run under their final names.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/PathStyle.h"
#include "run/EncodeJob.h"
#include "run/RunFileSystem.h"

namespace corvelle {

// What the window lends the collection: its events, its pauses and its clock.
struct CollectHooks {
  // Runs pending window events; called after every probe.
  std::function<void()> processEvents = [] {};
  // Waits with events running; false when the program is closing and the run must stop.
  std::function<bool(std::chrono::milliseconds)> pause = [](std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
    return true;
  };
  std::function<std::chrono::steady_clock::time_point()> now = [] {
    return std::chrono::steady_clock::now();
  };
  // A pass that found nothing new waits this long before the next.
  std::chrono::milliseconds idlePause{50};
  // A temporary output that stays locked this long counts as not made (the encoders have
  // ended when the collection starts, so nobody will finish it).
  std::chrono::milliseconds lockedLimit{60000};
  // True once the run was stopped: its encoders have been ended and waited for, so a file still
  // locked is held by a process outside the run, and is not waited for.
  std::function<bool()> stopped = [] { return false; };
  // Each delivered file's final path, as soon as it has it.
  std::function<void(const std::string& finalPath)> onDelivered = [](const std::string&) {};
};

enum class CollectEnd { Success, Failure, Aborted };

// What became of one source's output.
enum class OutputFate {
  Pending,       // not found yet, or still being written
  Delivered,     // renamed to its final name and counted
  Empty,         // finished with length 0 and deleted
  LeftLocked,    // still locked (or its length unreadable) at the time limit; left as it is
  RenameFailed,  // finished, but no final name could be given; left under its temporary name
};

struct CollectOutcome {
  CollectEnd end = CollectEnd::Failure;
  int made = 0;
  std::uint64_t totalBytes = 0;
  std::vector<std::string> delivered;  // final paths, in the order they were delivered
  std::vector<OutputFate> fates;       // by position in the list
};

// The final name for attempt k: PlannedPath for 0, else OutputFolder, separator, Stem, "_",
// k, ".mp3".
std::string FinalNameCandidate(const EncodeJob& job, const std::string& outputFolder, int k,
                               PathStyle style = kNativePathStyle);

// Passes over the list until every output is delivered (Success) or a whole pass and three
// more probes have found nothing left to collect (Failure). A found output gets the first
// free final name through a rename that never replaces; when the name is taken in between,
// the next one is tried. An output that is still locked is left for a later pass, up to the
// locked limit; so is one whose hidden partial file a writer still holds (the limit counted
// from the partial's last growth). Empty outputs are deleted; a non-empty one is never deleted.
CollectOutcome CollectResults(const std::vector<EncodeJob>& jobs, const std::string& outputFolder,
                              const RunFileSystem& files, const CollectHooks& hooks,
                              PathStyle style = kNativePathStyle);

}  // namespace corvelle
