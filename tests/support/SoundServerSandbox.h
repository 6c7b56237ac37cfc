// A private sound server for one test: a pulseaudio daemon of its own with a null sink, which
// plays in real time and has a "Master" mixer, reached through ALSA's pulse plugins from a
// temporary home's .asoundrc. Tests that need sound to take as long as on a sound card, or a
// real mixer, use it and are skipped where the daemon cannot run.
#pragma once

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

extern char** environ;

namespace corvelle::fixture {

class SoundServerSandbox {
 public:
  SoundServerSandbox() {
    const std::string dir = dir_.Path().string();
    std::filesystem::create_directories(dir_ / "run");
    socket_ = dir + "/native";
    std::vector<std::string> words{
        "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
        "--disable-shm=yes", "--log-target=file:" + dir + "/server.log",
        "-L", "module-null-sink sink_name=sandbox",
        "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket_};
    std::vector<std::string> env{"HOME=" + dir, "XDG_RUNTIME_DIR=" + dir + "/run",
                                 "PULSE_RUNTIME_PATH=" + dir + "/run",
                                 std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&server_, "pulseaudio", &actions, nullptr, argv.data(), envp.data()) != 0)
      server_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    if (server_ == 0) return;

    std::ofstream(dir_ / ".asoundrc")
        << "pcm.!default {\n  type pulse\n  server \"unix:" << socket_ << "\"\n}\n"
        << "ctl.!default {\n  type pulse\n  server \"unix:" << socket_ << "\"\n}\n";
    home_.Set(dir.c_str());
    snd_config_update_free_global();
    // Ready once its socket answers an ALSA client.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp && !ready_) {
      if (waitpid(server_, nullptr, WNOHANG) == server_) {
        server_ = 0;
        return;
      }
      if (std::filesystem::exists(socket_)) {
        snd_ctl_t* ctl = nullptr;
        if (snd_ctl_open(&ctl, "default", 0) == 0) {
          snd_ctl_close(ctl);
          ready_ = true;
          break;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~SoundServerSandbox() {
    snd_config_update_free_global();
    if (server_ == 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  SoundServerSandbox(const SoundServerSandbox&) = delete;
  SoundServerSandbox& operator=(const SoundServerSandbox&) = delete;

  // False where the daemon is not installed or did not come up.
  bool Ready() const { return ready_; }
  const std::filesystem::path& Home() const { return dir_.Path(); }
  // The server's address, for pactl.
  std::string Server() const { return "unix:" + socket_; }

 private:
  TempDir dir_;
  ScopedEnv home_{"HOME", std::getenv("HOME")};
  ScopedEnv configPath_{"ALSA_CONFIG_PATH", nullptr};
  std::string socket_;
  pid_t server_ = 0;
  bool ready_ = false;
};

}  // namespace corvelle::fixture
