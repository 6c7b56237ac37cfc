// Probes of this test process: its open files, the bytes it has read, and a check run as a
// user that file modes bind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace corvelle::fixture {

// How many file descriptors this process holds open.
std::size_t OpenDescriptorCount();

// The bytes this process has read through read() and pread() so far, holes of sparse files
// included; nullopt where the kernel keeps no such count.
std::optional<std::uint64_t> BytesReadSoFar();

// Runs `check` as a user without power over other users' files and returns what it returned
// (0 for success, any other small number telling which step failed). In this process when it
// is not root; as root in a child process that has taken on the ids of "nobody", so that file
// modes bind it. nullopt when root cannot take them on. A check that crashes gives 255.
// Inside a child no test assertion may be used: they would not reach the test's report.
std::optional<int> CheckAsUnprivilegedUser(const std::function<int()>& check);

}  // namespace corvelle::fixture
