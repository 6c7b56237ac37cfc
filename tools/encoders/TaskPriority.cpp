// Task priority names, their nice levels, and setting them with a fallback.
#include "TaskPriority.h"

#include <sys/resource.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <strings.h>

namespace corvelle {
namespace {

// Links each task priority to its name and nice level through one table, which parsing, naming and
// level lookup all read. ApplyTaskPriority takes the level from it and tries to set it, falling
// back to level 0 when a raised priority is refused.
struct PriorityEntry {
    TaskPriority priority;
    const char* name;
    int nice;
};

constexpr std::array<PriorityEntry, 6> kPriorities{{
    {TaskPriority::Highest, "Highest", -10},
    {TaskPriority::Higher, "Higher", -5},
    {TaskPriority::Normal, "Normal", 0},
    {TaskPriority::Lower, "Lower", 5},
    {TaskPriority::Lowest, "Lowest", 10},
    {TaskPriority::Idle, "Idle", 19},
}};

const PriorityEntry& EntryOf(TaskPriority priority) {
    for (const auto& entry : kPriorities)
        if (entry.priority == priority) return entry;
    // Index 2 is the Normal row, so reordering the table would change this fallback.
    return kPriorities[2];
}

bool SetNice(int level) {
    // On Linux PRIO_PROCESS with 0 addresses the calling thread only.
    errno = 0;
    return setpriority(PRIO_PROCESS, 0, level) == 0;
}

}  // namespace

std::optional<TaskPriority> ParseTaskPriority(std::string_view name) {
    // Lengths are compared first, so a prefix such as "High" matches nothing and the view needs no
    // terminating null.
    for (const auto& entry : kPriorities)
        if (name.size() == std::strlen(entry.name) && strncasecmp(name.data(), entry.name, name.size()) == 0)
            return entry.priority;
    return std::nullopt;
}

std::string TaskPriorityName(TaskPriority priority) { return EntryOf(priority).name; }

int NiceLevel(TaskPriority priority) { return EntryOf(priority).nice; }

std::optional<std::string> ApplyTaskPriority(TaskPriority priority) {
    const int level = NiceLevel(priority);
    if (SetNice(level)) return std::nullopt;
    // The reason must be saved before the second SetNice, which clears errno.
    const std::string reason = std::strerror(errno);
    // Only Highest (-10) and Higher (-5) are negative and get the retry at 0.
    if (level < 0 && SetNice(0))
        return "warning: priority " + TaskPriorityName(priority) + " needs rights this user lacks (" + reason +
               "); running at Normal";
    return "warning: cannot set priority " + TaskPriorityName(priority) + " (" + reason +
           "); keeping the current priority";
}

}  // namespace corvelle
