// The WAV preview measured: how long a click on "&Play wAV" takes until the device has the first
// samples, and how much processor time the main window uses while a preview plays.
//
// Both run on a private ALSA configuration. The delay uses the file plugin over null (the device
// takes samples at once, so the figure is our own work: stop, close, open, play, first write).
// The processor use plays through the file plugin into a pipe that a child process drains at
// the sound's own pace, so the preview runs as long as on a sound card. A picture of the
// source tab during that playback is saved to the path given as the first argument.
#include "settings/CorvelleSettings.h"

#include "corvelle/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "widgets/ProgramLook.h"
#include "corvelle/WavPreviewControls.h"
#include "platform/MediaControl.h"
#include "preview/WavPreview.h"
#include "widgets/FileList.h"

#undef slots

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::uint32_t kBytesPerSecond = kRate * 4;

void WriteWav(const fs::path& path, std::uint32_t seconds) {
  const std::uint32_t frames = kRate * seconds;
  std::ofstream out(path, std::ios::binary);
  const auto le32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto le16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  le32(36 + frames * 4);
  out << "WAVEfmt ";
  le32(16);
  le16(1);
  le16(2);
  le32(kRate);
  le32(kBytesPerSecond);
  le16(4);
  le16(16);
  out << "data";
  le32(frames * 4);
  std::vector<std::int16_t> block(2 * kRate);
  for (std::uint32_t second = 0; second < seconds; ++second) {
    for (std::uint32_t i = 0; i < kRate; ++i)
      block[2 * i] = block[2 * i + 1] =
          static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / kRate));
    out.write(reinterpret_cast<const char*>(block.data()),
              static_cast<std::streamsize>(block.size() * 2));
  }
}

void UseAlsaConfig(const fs::path& home, const std::string& output) {
  std::ofstream(home / ".asoundrc")
      << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" << output
      << "\"\n  format \"raw\"\n}\nctl.!default {\n  type hw\n  card 31\n}\n";
  setenv("HOME", home.c_str(), 1);
  snd_config_update_free_global();
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Drains the pipe at the pace of a 44.1 kHz stereo 16-bit sound, for every writer in turn.
pid_t StartPacedReader(const fs::path& fifo) {
  const pid_t child = fork();
  if (child != 0) return child;
  std::vector<char> buffer(kBytesPerSecond / 100);
  for (;;) {
    const int fd = open(fifo.c_str(), O_RDONLY);
    if (fd < 0) _exit(1);
    const auto start = Clock::now();
    std::uint64_t taken = 0;
    for (;;) {
      const auto due = start + std::chrono::microseconds(taken * 1000000 / kBytesPerSecond);
      std::this_thread::sleep_until(due);
      const ssize_t count = read(fd, buffer.data(), buffer.size());
      if (count <= 0) break;
      taken += static_cast<std::uint64_t>(count);
    }
    close(fd);
  }
}

template <typename T>
T* Find(QWidget& root, const char* name) {
  return root.findChild<T*>(QString::fromLatin1(name));
}

void ClickFile(corvelle::FileList& list, const QString& name) {
  for (int i = 0; i < list.count(); ++i)
    if (list.fileName(i) == name)
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                        list.visualItemRect(list.item(i)).center());
}

}  // namespace

int main(int argc, char* argv[]) {
  const fs::path picture = argc > 1 ? fs::path(argv[1]) : fs::path("preview-playing.png");
  const fs::path home = fs::temp_directory_path() / ("preview-bench-" + std::to_string(getpid()));
  fs::create_directories(home / "wav");
  fs::create_directories(home / "config");
  WriteWav(home / "wav" / "tone.wav", 1);
  WriteWav(home / "wav" / "long.wav", 30);

  // 1. Click to first sample, on a device that takes the samples at once (or on the device that
  // the .asoundrc named by PREVIEW_BENCH_ASOUNDRC makes the default, a sound server's say).
  UseAlsaConfig(home, "/dev/null");
  if (const char* own = std::getenv("PREVIEW_BENCH_ASOUNDRC")) {
    fs::copy_file(own, home / ".asoundrc", fs::copy_options::overwrite_existing);
    snd_config_update_free_global();
  }
  std::vector<double> delays;
  {
    corvelle::MediaControl media;
    corvelle::WaveOutVolume volume;
    corvelle::WavPreview preview(media, volume);
    const std::string tone = (home / "wav" / "tone.wav").string();
    const int clicks = std::getenv("PREVIEW_BENCH_CLICKS") ? std::atoi(std::getenv("PREVIEW_BENCH_CLICKS")) : 200;
    for (int run = 0; run < std::max(clicks, 1); ++run) {
      const auto start = Clock::now();
      preview.Command8_Click([&] { return std::optional<std::string>(tone); });
      // The first sample has left the device's buffer when the position moves; on the null
      // device that is the first write.
      while (media.SendString("status sound position") == "0") {
      }
      delays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      preview.StopPreview();
    }
  }
  std::sort(delays.begin(), delays.end());
  std::printf("click to first sample taken by the device: median %.3f ms, 90th percentile %.3f ms, "
              "slowest %.3f ms (%zu clicks)\n",
              delays[delays.size() / 2], delays[delays.size() * 9 / 10], delays.back(),
              delays.size());

  // 2. The window's processor use while a 30 s preview plays at its own pace.
  const fs::path fifo = home / "device.pipe";
  mkfifo(fifo.c_str(), 0600);
  const pid_t reader = StartPacedReader(fifo);
  UseAlsaConfig(home, fifo.string());
  if (const char* own = std::getenv("PREVIEW_BENCH_ASOUNDRC")) {
    fs::copy_file(own, home / ".asoundrc", fs::copy_options::overwrite_existing);
    snd_config_update_free_global();
  }
  std::ofstream(home / "tompg") << "";
  std::ofstream(home / "config" / "corvelle.ini")
      << "[Options]\nL3encpath=" << (home / "tompg").string() << "\nEncoder=Xing TOMPG\nReadpath="
      << (home / "wav").string() << "\n[GUI]\nEffect_On_Start_And_Shutdown=False\n";
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  QApplication app(argc, argv);
  corvelle::ApplyProgramLook();
  double idleShare = 0;
  double playingShare = 0;
  {
    corvelle::Form1 form1;
    form1.Form_Load();
    const auto measure = [](int ms) {
      QElapsedTimer wall;
      wall.start();
      const double cpu = CpuSeconds();
      QTest::qWait(ms);
      return (CpuSeconds() - cpu) / (static_cast<double>(wall.elapsed()) / 1000.0);
    };
    measure(1000);
    idleShare = measure(5000);

    ClickFile(*Find<corvelle::FileList>(form1, "File1"), QStringLiteral("long.wav"));
    QTest::mouseClick(Find<QPushButton>(form1, "Command8"), Qt::LeftButton);
    QTest::qWait(1000);
    playingShare = measure(10000);
    // About 40 % through: the picture of the tab while it plays.
    auto* tabs = Find<QTabWidget>(form1, "SSTab1");
    tabs->widget(0)->grab().save(QString::fromStdString(picture.string()));
    std::printf("while playing: \"%s\", %s\n",
                Find<QPushButton>(form1, "Command8")->text().toUtf8().constData(),
                Find<QLabel>(form1, "Label10")->text().toUtf8().constData());
    // Stop, then let the reader take what the device still holds before the close.
    form1.preview()->StopPreview();
    form1.close();
  }
  std::printf("main window's processor use: idle %.2f %% of one core, while a preview plays %.2f %% "
              "(ratio %.1f)\n",
              idleShare * 100, playingShare * 100, idleShare > 0 ? playingShare / idleShare : 0.0);
  std::printf("picture of the source tab during playback: %s\n", picture.c_str());
  kill(reader, SIGTERM);
  waitpid(reader, nullptr, 0);
  fs::remove_all(home);
  return 0;
}
