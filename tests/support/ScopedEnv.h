// An environment variable set for one scope and given its old value (or absence) back after.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace corvelle::fixture {

class ScopedEnv {
 public:
  // Sets the variable, or with nullptr removes it, until the end of the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  // A new value within the scope; nullptr removes the variable.
  void Set(const char* value) {
    if (value != nullptr)
      setenv(name_.c_str(), value, 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace corvelle::fixture
