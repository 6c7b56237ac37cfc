// Signalling a process group and asking whether any of its members still runs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace corvelle {

// Sends `signal` to every process of the group; false when the group has no member left.
bool SignalProcessGroup(std::int64_t group, int signal);

// True while a process of the group has not ended. A member that has ended but was not yet
// reaped by its parent (a zombie) counts as ended: it holds no file and runs no code.
bool ProcessGroupRuns(std::int64_t group);

// The process groups of the process's children that run in groups other than `parent`'s own
// (a terminal window starts its command in a session of its own).
std::vector<std::int64_t> ChildProcessGroups(std::int64_t parent);

// True while the process has not ended (a zombie counts as ended, as above).
bool ProcessRuns(std::int64_t processId);

// When the process started, in clock ticks after boot; with the id it names one process even
// after the id has been given to another. nullopt when there is no such process.
std::optional<std::uint64_t> ProcessStartTime(std::int64_t processId);

}  // namespace corvelle
