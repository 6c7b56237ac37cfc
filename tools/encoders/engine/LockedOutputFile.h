// The output file, written under a hidden name and put at its path only when it is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace corvelle {

// The file is made under a hidden name in the output's folder (PartialOutputName) and locked;
// Complete() renames it to the output path while the lock is still held, then closes it. So the
// path holds only a complete file, even when the encoder is killed by a signal it cannot catch
// (that leaves the hidden file, which the front-end removes). An existing file at the path is
// replaced at the moment of completion. Unless Complete() succeeds, the hidden file is removed.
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
    // Renames the file to its path under the lock, then closes it, which releases the lock.
    // False (and the file removed) when the rename or the close fails.
    bool Complete(std::string* error);
    // Removes the file and releases the lock.
    void Discard();

private:
    LockedOutputFile(std::string path, std::string hidden, int fd)
        : path_(std::move(path)), hidden_(std::move(hidden)), fd_(fd) {}

    std::string path_;
    std::string hidden_;  // where the file is until it is complete
    int fd_ = -1;
    std::uint64_t end_ = 0;  // where Write appends: the bytes it has written so far
};

}  // namespace corvelle
