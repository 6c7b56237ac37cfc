// The output file, held under an exclusive flock from its first appearance until it is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace corvelle {

// The file is made under a hidden name in the output's folder, locked, and only then renamed to
// the output path, so a reader that probes the path with flock(LOCK_EX | LOCK_NB) never catches
// it unlocked before it is complete. An existing file at the path is replaced at that moment.
// Unless Complete() succeeds, the file is removed again (only if the path still names it).
class LockedOutputFile {
public:
    static std::optional<LockedOutputFile> Create(const std::string& path, std::string* error);

    LockedOutputFile(LockedOutputFile&& other) noexcept;
    LockedOutputFile& operator=(LockedOutputFile&&) = delete;
    LockedOutputFile(const LockedOutputFile&) = delete;
    LockedOutputFile& operator=(const LockedOutputFile&) = delete;
    ~LockedOutputFile();

    // Write appends; WriteAt writes over bytes already written (or extends the file).
    bool Write(const void* bytes, std::size_t size, std::string* error);
    bool WriteAt(std::uint64_t offset, const void* bytes, std::size_t size, std::string* error);
    // Closes the file, which releases the lock. False (and the file removed) when the close fails.
    bool Complete(std::string* error);
    // Removes the file and releases the lock.
    void Discard();

private:
    LockedOutputFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_;
    int fd_ = -1;
    std::uint64_t end_ = 0;  // where Write appends: the bytes it has written so far
};

}  // namespace corvelle
