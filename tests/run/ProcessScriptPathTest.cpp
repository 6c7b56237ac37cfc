// The script name of one running program.
#include "run/ProcessScriptPath.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

TEST(ProcessScriptPath, PutsTheProcessIdBeforeTheExtension) {
  const struct {
    std::string path, tagged;
  } cases[] = {
      {"/home/u/.cache/corvelle/_mp3temp.sh", "/home/u/.cache/corvelle/_mp3temp-4711.sh"},
      {"C:\\CORVELLE\\_mp3temp.bat", "C:\\CORVELLE\\_mp3temp-4711.bat"},
      {"/dotted.folder/script", "/dotted.folder/script-4711"},  // the folder's dot is no extension
      {"/tmp/.hidden", "/tmp/.hidden-4711"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProcessScriptPath(c.path, 4711), c.tagged) << c.path;
}

}  // namespace
}  // namespace corvelle
