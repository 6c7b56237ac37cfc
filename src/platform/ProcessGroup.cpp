// Process groups through kill(2) and the process table in /proc.
#include "platform/ProcessGroup.h"

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <system_error>

namespace corvelle {
namespace {

struct ProcessState {
  char state = '?';
  std::int64_t parent = 0;
  std::int64_t group = 0;
};

// The state letter and the group of a process from /proc/<pid>/stat; nullopt when it is gone.
std::optional<ProcessState> ReadState(const std::string& processId) {
  std::ifstream stat("/proc/" + processId + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The program name in parentheses may hold blanks and parentheses: the fields follow the
  // last ")".
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return std::nullopt;
  const char* fields = line.c_str() + close + 2;  // "S ppid pgrp ..."
  ProcessState state;
  state.state = fields[0];
  char* end = nullptr;
  state.parent = std::strtoll(fields + 1, &end, 10);
  state.group = std::strtoll(end, nullptr, 10);
  return state;
}

bool Ended(char state) { return state == 'Z' || state == 'X' || state == 'x'; }

// Calls visit(pid, state) for every process in the table; false when the table cannot be read.
template <typename Visit>
bool ForEachProcess(Visit visit) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (const std::optional<ProcessState> state = ReadState(name))
      visit(std::strtoll(name.c_str(), nullptr, 10), *state);
  }
  return !error;
}

}  // namespace

bool SignalProcessGroup(std::int64_t group, int signal) {
  if (group <= 1) return false;  // never the caller's own group nor every process
  return kill(-static_cast<pid_t>(group), signal) == 0 || errno != ESRCH;
}

bool ProcessGroupRuns(std::int64_t group) {
  if (group <= 1) return false;
  // Cheap first: no member at all, not even a zombie.
  if (kill(-static_cast<pid_t>(group), 0) != 0 && errno == ESRCH) return false;
  bool runs = false;
  const bool read = ForEachProcess([&](std::int64_t, const ProcessState& state) {
    runs = runs || (state.group == group && !Ended(state.state));
  });
  // Without a readable process table, any member counts as running.
  return runs || !read;
}

std::vector<std::int64_t> ChildProcessGroups(std::int64_t parent) {
  const std::optional<ProcessState> own = ReadState(std::to_string(parent));
  std::vector<std::int64_t> groups;
  ForEachProcess([&](std::int64_t, const ProcessState& state) {
    if (state.parent != parent || Ended(state.state) || (own && state.group == own->group)) return;
    if (std::find(groups.begin(), groups.end(), state.group) == groups.end())
      groups.push_back(state.group);
  });
  return groups;
}

bool ProcessRuns(std::int64_t processId) {
  if (processId <= 0) return false;
  if (kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH) return false;
  const std::optional<ProcessState> state = ReadState(std::to_string(processId));
  return !state || !Ended(state->state);
}

std::optional<std::uint64_t> ProcessStartTime(std::int64_t processId) {
  if (processId <= 0) return std::nullopt;
  std::ifstream stat("/proc/" + std::to_string(processId) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  // The start time is the 22nd field; the fields behind the ")" begin with the 3rd.
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int n = 3; n < 22; ++n)
    if (!(fields >> field)) return std::nullopt;
  std::uint64_t start = 0;
  if (!(fields >> start)) return std::nullopt;
  return start;
}

}  // namespace corvelle
