// The stop request of an encoding run.
#include "run/RunStop.h"

#include <vector>

namespace corvelle {

void RunStop::Request() {
  requested_ = true;
  // An ending may run events that register or drop others: work on a copy.
  std::vector<std::function<void()>> endings;
  for (const auto& [id, end] : endings_) endings.push_back(end);
  for (const auto& end : endings) end();
}

RunStop::Registration RunStop::WhileRunning(std::function<void()> end) {
  const int id = nextId_++;
  if (requested_) end();
  endings_.emplace(id, std::move(end));
  return Registration(this, id);
}

}  // namespace corvelle
