// Creation under lock, writing, and removal on failure of an encoder's output file.
#include "LockedOutputFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/PartialOutputName.h"

namespace corvelle {
namespace {

std::string Reason(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// A name in the output's own folder (the rename must not cross file systems), unique per process
// and call, hidden from folder listings.
std::string HiddenNameBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target(path);
    return (target.parent_path() / PartialOutputName(target.filename().string(), getpid(), counter++)).string();
}

// True while the path still names the file described by `own`: nobody has put another file there.
bool PathNames(const std::string& path, const struct stat& own) {
    struct stat now {};
    return stat(path.c_str(), &now) == 0 && now.st_dev == own.st_dev && now.st_ino == own.st_ino;
}

}  // namespace

std::optional<LockedOutputFile> LockedOutputFile::Create(const std::string& path, std::string* error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string hidden = HiddenNameBeside(path);
        const int fd = open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            *error = Reason("cannot create", path);
            return std::nullopt;
        }
        if (flock(fd, LOCK_EX) != 0) {
            *error = Reason("cannot write", path);
            unlink(hidden.c_str());
            close(fd);
            return std::nullopt;
        }
        return LockedOutputFile(path, hidden, fd);
    }
    errno = EEXIST;
    *error = Reason("cannot create", path);
    return std::nullopt;
}

LockedOutputFile::LockedOutputFile(LockedOutputFile&& other) noexcept
    : path_(std::move(other.path_)), hidden_(std::move(other.hidden_)), fd_(other.fd_), end_(other.end_) {
    other.fd_ = -1;
}

LockedOutputFile::~LockedOutputFile() { Discard(); }

bool LockedOutputFile::Write(const void* bytes, std::size_t size, std::string* error) {
    if (!WriteAt(end_, bytes, size, error)) return false;
    end_ += size;
    return true;
}

bool LockedOutputFile::WriteAt(std::uint64_t offset, const void* bytes, std::size_t size, std::string* error) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t done = pwrite(fd_, at, size, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = ENOSPC;
            *error = Reason("cannot write", path_);
            return false;
        }
        at += done;
        offset += static_cast<std::uint64_t>(done);
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool LockedOutputFile::Complete(std::string* error) {
    struct stat own {};
    const bool known = fstat(fd_, &own) == 0;
    // Still locked: a reader probing the path finds the file held until the close below.
    if (!known || !PathNames(hidden_, own) || rename(hidden_.c_str(), path_.c_str()) != 0) {
        *error = Reason("cannot write", path_);
        Discard();
        return false;
    }
    // A failed close (a full disk on a network file system) means the data may be lost.
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) == 0) return true;
    *error = Reason("cannot write", path_);
    if (known && PathNames(path_, own)) unlink(path_.c_str());
    return false;
}

void LockedOutputFile::Discard() {
    if (fd_ < 0) return;
    // Removed while still locked, and only if nobody has put another file there meanwhile.
    struct stat own {};
    if (fstat(fd_, &own) == 0 && PathNames(hidden_, own)) unlink(hidden_.c_str());
    close(fd_);
    fd_ = -1;
}

}  // namespace corvelle
