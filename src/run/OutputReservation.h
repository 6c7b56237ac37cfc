// Reserving a temporary output name for one run, so that two runs into one folder never share it.
#pragma once

#include <string>

#include "common/PathStyle.h"
#include "run/RunFileSystem.h"

namespace corvelle {

// The reservation of the output file name `fileName` in `folder`: the hidden file
// ".NAME.reserved" beside it. It holds the reserving process's id and start time (an id
// alone may have been given to another process since a crash), so the output path itself
// stays free (an encoder that refuses to write over a file still works).
std::string ReservationPath(const std::string& folder, const std::string& fileName,
                            PathStyle style = kNativePathStyle);

enum class Reservation {
  Reserved,    // ours now; the caller removes it when its run has collected
  Taken,       // a running program holds it, or a stale one was just cleared: take another name
  Unreserved,  // the folder takes no reservation (read-only, say); the name is free as before
};

// Makes the reservation with an exclusive create. One that names a process that no longer runs
// (a crashed run) is removed, so it blocks nothing for good; the name is still passed over once.
Reservation Reserve(const std::string& reservationPath, const RunFileSystem& files);

// True for a file name that ReservationPath gives.
bool IsReservationName(const std::string& fileName);

// Removes the reservation when the process it names no longer runs; true when it is gone.
bool ClearStaleReservation(const std::string& reservationPath, const RunFileSystem& files);

}  // namespace corvelle
