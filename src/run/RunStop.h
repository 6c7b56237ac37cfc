// A request to stop an encoding run, carried to every process the run has started.
#pragma once

#include <functional>
#include <map>

namespace corvelle {

// The run hands one RunStop to whatever starts its processes. Request() ends each process that
// runs now (through the ending it registered) and tells the run to start no more; the run then
// collects what was finished. Everything happens on one thread.
class RunStop {
 public:
  RunStop() = default;
  RunStop(const RunStop&) = delete;
  RunStop& operator=(const RunStop&) = delete;

  // Ends every registered process; later registrations are ended at once. Idempotent.
  void Request();
  bool Requested() const { return requested_; }
  // Forgets an earlier request, for the next run.
  void Reset() { requested_ = false; }

  // Registers how to end a process while it runs; the registration ends with the object.
  class Registration {
   public:
    Registration(RunStop* stop, int id) : stop_(stop), id_(id) {}
    Registration(Registration&& other) noexcept : stop_(other.stop_), id_(other.id_) {
      other.stop_ = nullptr;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    Registration& operator=(Registration&&) = delete;
    ~Registration() {
      if (stop_ != nullptr) stop_->endings_.erase(id_);
    }

   private:
    RunStop* stop_;
    int id_;
  };
  [[nodiscard]] Registration WhileRunning(std::function<void()> end);

 private:
  bool requested_ = false;
  int nextId_ = 0;
  std::map<int, std::function<void()>> endings_;
};

}  // namespace corvelle
