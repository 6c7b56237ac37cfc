// open + flock(LOCK_EX | LOCK_NB) probe.
#include "platform/ProbeExclusive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace corvelle {

ExclusiveProbe ProbeExclusive(const std::string& path) {
  // O_NONBLOCK keeps a FIFO of that name from blocking the probe.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? ExclusiveProbe::Missing : ExclusiveProbe::StillWriting;
  int locked = 0;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  close(fd);  // also releases the lock
  return locked == 0 ? ExclusiveProbe::Finished : ExclusiveProbe::StillWriting;
}

}  // namespace corvelle
