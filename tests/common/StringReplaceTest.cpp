// Left-to-right, non-overlapping replacement.
#include <gtest/gtest.h>

#include "common/StringReplace.h"

namespace corvelle {
namespace {

struct ReplaceCase {
  const char* orig;
  const char* old;
  const char* with;
  bool caseSensitive;
  const char* expected;
};

TEST(ReplaceAll, Cases) {
  const ReplaceCase cases[] = {
      {"", "a", "b", true, ""},
      {"abc", "", "x", true, "abc"},
      {"ab", "abc", "x", true, "ab"},
      {"a/b/c", "/", "", true, "abc"},
      {"aaa", "aa", "x", true, "xa"},          // no overlap, left to right
      {"____", "__", "", true, ""},            // a run of four disappears
      {"___", "__", "", true, "_"},            // a run of three leaves one
      {"abab", "ab", "abab", true, "abababab"},  // inserted text is not searched again
      {"Hello HELLO", "hello", "x", false, "x x"},
      {"Hello HELLO", "hello", "x", true, "Hello HELLO"},
      {"The Title", " ", "_", true, "The_Title"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dustr_sReplaceAll(c.orig, c.old, c.with, c.caseSensitive), c.expected)
        << c.orig << " / " << c.old;
}

}  // namespace
}  // namespace corvelle
