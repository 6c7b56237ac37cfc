// A process-wide ALSA configuration for one test: a temporary home whose .asoundrc makes the
// default PCM the `file` plugin over `null` (the bytes played land in a file) or `null` alone,
// and points the default control device at no card, so no test reads or sets a real mixer.
#pragma once

#include <alsa/asoundlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace corvelle::fixture {

class AlsaSandbox {
 public:
  enum class Output { CaptureFile, Null };

  explicit AlsaSandbox(Output output = Output::CaptureFile) : home_("HOME", home_dir_.Path().c_str()) {
    std::ofstream rc(home_dir_ / ".asoundrc");
    if (output == Output::CaptureFile) {
      rc << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" << Played().string()
         << "\"\n  format \"raw\"\n}\n";
    } else {
      rc << "pcm.!default {\n  type null\n}\n";
    }
    rc << "ctl.!default {\n  type hw\n  card 31\n}\n";
    rc.close();
    // ALSA keeps its configuration once read; the next open reads ours.
    snd_config_update_free_global();
  }
  ~AlsaSandbox() { snd_config_update_free_global(); }
  AlsaSandbox(const AlsaSandbox&) = delete;
  AlsaSandbox& operator=(const AlsaSandbox&) = delete;

  // The file that receives the bytes of every sound played (written anew by each open).
  std::filesystem::path Played() const { return home_dir_ / "played.raw"; }
  const std::filesystem::path& Home() const { return home_dir_.Path(); }

 private:
  TempDir home_dir_;
  ScopedEnv home_;
  ScopedEnv configPath_{"ALSA_CONFIG_PATH", nullptr};
};

}  // namespace corvelle::fixture
