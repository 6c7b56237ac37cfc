// Parameterised cases that carry their own name ("const char* name" as their first member):
// CTest lists each case by it, and a failure names the case instead of dumping its bytes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvelle::fixture {

// The name generator of INSTANTIATE_TEST_SUITE_P for such cases.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// How GoogleTest prints such a case in a failure ("where GetParam() = Canonical"); found by
// argument-dependent lookup when a case's struct declares it as a friend through this.
template <typename Case>
void PrintCaseName(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace corvelle::fixture
