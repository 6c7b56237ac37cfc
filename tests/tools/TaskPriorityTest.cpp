// BladeEnc's priorities as nice levels, and the fallback when the rights are lacking.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TaskPriority.h"

namespace corvelle {
namespace {

TEST(TaskPriority, NamesMapToNiceLevels) {
    const std::pair<const char*, int> names[] = {{"Highest", -10}, {"higher", -5}, {"Normal", 0},
                                                 {"LOWER", 5},     {"Lowest", 10}, {"Idle", 19}};
    for (const auto& [name, nice] : names) {
        const auto priority = ParseTaskPriority(name);
        ASSERT_TRUE(priority.has_value()) << name;
        EXPECT_EQ(NiceLevel(*priority), nice) << name;
    }
    EXPECT_FALSE(ParseTaskPriority("Realtime").has_value());
    EXPECT_FALSE(ParseTaskPriority("").has_value());
}

// Runs in a child process, as a user without the right to raise priority: the changes must not
// reach the test runner.
TEST(TaskPriority, FallsBackToNormalWithoutTheRights) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
        if (getpriority(PRIO_PROCESS, 0) != 0) _exit(11);  // the runner itself is niced: nothing to learn
        const auto highest = ApplyTaskPriority(TaskPriority::Highest);
        if (!highest || highest->find("running at Normal") == std::string::npos) _exit(1);
        if (getpriority(PRIO_PROCESS, 0) != 0) _exit(2);
        if (ApplyTaskPriority(TaskPriority::Lower)) _exit(3);
        if (getpriority(PRIO_PROCESS, 0) != 5) _exit(4);
        // Back up to Normal needs the rights too: the level stays and the warning says so.
        const auto normal = ApplyTaskPriority(TaskPriority::Normal);
        if (!normal || normal->find("keeping the current priority") == std::string::npos) _exit(5);
        if (getpriority(PRIO_PROCESS, 0) != 5) _exit(6);
        _exit(0);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10 || WEXITSTATUS(status) == 11) GTEST_SKIP() << "cannot drop to a plain user here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace corvelle
