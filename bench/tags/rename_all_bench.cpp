// Rename all over files whose tags are all equal: testing every name from the bare stem on for
// each file, against the walk that remembers each stem's next free suffix.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/RenameNoReplace.h"
#include "SameTitleFile.h"
#include "tags/Renamer.h"

namespace {

namespace fs = std::filesystem;
using namespace corvelle;

// Times RenameByTag over a folder of files that all ask for the same name, so finding a free
// suffix dominates the difference between the two benchmarks. RenameAll does the work for both;
// they differ only in whether a RenameWalk or null is passed along. Files are made anew for each
// iteration with the clock stopped.
RenamePattern TitleOnly() {
  RenamePattern pattern;
  pattern.SetField(0, 0);
  pattern.SetActive(0, true);
  pattern.SetBetweenTagsPosition(0);
  pattern.SetInsideTagPosition(1);
  return pattern;
}

void RenameAll(benchmark::State& state, bool remember) {
  const auto files = static_cast<int>(state.range(0));
  const RenamePattern pattern = TitleOnly();
  std::random_device random;
  const fs::path folder =
      fs::temp_directory_path() / ("corvelle-rename-bench-" + std::to_string(random()));
  for (auto _ : state) {
    state.PauseTiming();
    // The previous iteration renamed its sources, and its results would still occupy the names, so
    // the folder starts empty.
    fs::remove_all(folder);
    fs::create_directory(folder);
    std::vector<std::string> paths;
    for (int i = 0; i < files; ++i) {
      paths.push_back((folder / ("source" + std::to_string(i) + ".mp3")).string());
      WriteSameTitleFile(paths.back());
    }
    state.ResumeTiming();
    // A fresh walk for each iteration: suffixes remembered from the deleted folder would not fit
    // the new one.
    RenameWalk walk;
    for (const std::string& path : paths)
      benchmark::DoNotOptimize(
          RenameByTag(path, pattern, TagMode::RefuseIfTagged, RenameNoReplace,
                      remember ? &walk : nullptr));
  }
  fs::remove_all(folder);
  // Gives Complexity() the file count against which it fits the growth of the times.
  state.SetComplexityN(files);
}

void EveryNameTestedAgain(benchmark::State& state) { RenameAll(state, false); }
void WalkRemembersFreeSuffixes(benchmark::State& state) { RenameAll(state, true); }

BENCHMARK(EveryNameTestedAgain)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(WalkRemembersFreeSuffixes)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
