// BladeEnc's task priorities as nice levels of the process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvelle {

enum class TaskPriority { Highest, Higher, Normal, Lower, Lowest, Idle };

// "Highest", "Higher", "Normal", "Lower", "Lowest" or "Idle", in any letter case.
std::optional<TaskPriority> ParseTaskPriority(std::string_view name);
std::string TaskPriorityName(TaskPriority priority);
// -10, -5, 0, 5, 10, 19.
int NiceLevel(TaskPriority priority);

// Sets the calling thread's nice level (threads started afterwards inherit it). A level the
// user lacks the rights for falls back to Normal; the result is then a warning line.
std::optional<std::string> ApplyTaskPriority(TaskPriority priority);

}  // namespace corvelle
