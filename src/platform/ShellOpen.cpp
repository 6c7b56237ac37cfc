// xdg-mime look-up of the associated application, then a detached xdg-open.
#include "platform/ShellOpen.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

extern char** environ;

namespace corvelle {
namespace {

// Runs a short query program and returns what it wrote to its standard output; its errors
// go nowhere. nullopt when it cannot be started.
std::optional<std::string> QueryOutput(const std::vector<std::string>& words) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return std::nullopt;
  }
  std::string output;
  char buffer[4096];
  while (true) {
    const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
    if (count > 0) {
      output.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeEnds[0]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return output;
}

// The first line of a query's answer without blanks around it, and without any parameters
// after ";" (as in "text/plain; charset=us-ascii").
std::string FirstValue(const std::string& output) {
  std::string value = output.substr(0, output.find_first_of("\n;"));
  const std::size_t begin = value.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const std::size_t end = value.find_last_not_of(" \t\r");
  return value.substr(begin, end - begin + 1);
}

}  // namespace

int ShellOpen(const std::string& path, const ShellOpenPrograms& programs) {
  std::error_code error;
  // An absolute path can never be taken for an option of the desktop tools.
  const std::string target = std::filesystem::absolute(path, error).string();
  struct stat info {};
  if (path.empty() || error || stat(target.c_str(), &info) != 0) return kShellOpenFileNotFound;

  const auto type = QueryOutput({programs.mimeQuery, "query", "filetype", target});
  if (!type || FirstValue(*type).empty()) return kShellOpenNoAssociation;
  const auto application = QueryOutput({programs.mimeQuery, "query", "default", FirstValue(*type)});
  if (!application || FirstValue(*application).empty()) return kShellOpenNoAssociation;

  QProcess opener;
  opener.setProgram(QString::fromStdString(programs.opener));
  opener.setArguments({QString::fromStdString(target)});
  opener.setWorkingDirectory(QStringLiteral("/"));
  opener.setStandardInputFile(QProcess::nullDevice());
  opener.setStandardOutputFile(QProcess::nullDevice());
  opener.setStandardErrorFile(QProcess::nullDevice());
  return opener.startDetached() ? kShellOpenStarted : kShellOpenNoAssociation;
}

}  // namespace corvelle
