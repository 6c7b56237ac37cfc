// The rectangles of the start and shutdown effect, and the window it draws them on.
#include "corvelle/MainWindowEffect.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/CommandQuoting.h"
#include "platform/ProgramSearch.h"

namespace corvelle {
namespace {

TEST(EffectRectangle, GrowsFromTheCentreToTheWholeWindow) {
  const QRect window(100, 50, 393, 321);
  struct Case {
    int step;
    QRect expected;
  };
  const Case cases[] = {
      // 393/500 = 0.786 rounds to 1, 321/500 = 0.642 to 1; (393 - 1)/2 = 196.
      {1, QRect(296, 210, 1, 1)},
      // 196.5 rounds to the even 196, 160.5 to 160; the offsets 98.25 and 80.25 to 98 and 80.
      {250, QRect(198, 130, 196, 160)},
      {500, window},
  };
  for (const Case& c : cases) EXPECT_EQ(EffectRectangle(window, c.step, 500), c.expected) << c.step;
}

#ifdef EFFECT_WINDOW_PROBE
// An X server of its own (Xvfb), on the display number it picks itself, for as long as this
// lives. display() is empty when none could be started.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (!FindProgram("Xvfb")) return;
    int number[2];
    if (pipe(number) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(number[0]);
      if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
      const std::string fd = std::to_string(number[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
             "1024x768x24", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(number[1]);
    std::string text;
    pollfd ready{number[0], POLLIN, 0};
    char c = 0;
    // Xvfb writes the number once it listens; a minute covers a machine under load.
    while (poll(&ready, 1, 60000) > 0 && read(number[0], &c, 1) == 1 && c != '\n') text += c;
    close(number[0]);
    if (!text.empty()) display_ = ":" + text;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A window manager frames and places every window it may; the effect's is not one of them.
TEST(ExplodeWindow, DrawsOnAWindowThatNoWindowManagerTakes) {
  const VirtualDisplay x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to draw on";
  const std::string command = "DISPLAY=" + x.display() + " QT_QPA_PLATFORM=xcb " +
                              QuoteArgument(EFFECT_WINDOW_PROBE, PathStyle::Posix);
  FILE* probe = popen(command.c_str(), "r");
  ASSERT_NE(probe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, probe) != nullptr) output += buffer;
  EXPECT_EQ(pclose(probe), 0) << output;
  EXPECT_EQ(output, "override-redirect 1\n");
}
#endif

}  // namespace
}  // namespace corvelle
