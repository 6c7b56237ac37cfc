// Exclusive reservations of temporary output names, and the clearing of stale ones.
#include "run/OutputReservation.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "common/FileSpec.h"

namespace corvelle {
namespace {

struct Holder {
  std::int64_t id = 0;
  std::optional<std::uint64_t> start;  // when it started, so that a reused id is told apart
};

// The holder in a reservation's text, which is exactly what Reserve writes: the id, a blank and
// the start time when it is known, and a line end.
std::optional<Holder> HolderOf(const std::string& contents) {
  const char* text = contents.c_str();
  char* end = nullptr;
  Holder holder;
  holder.id = std::strtoll(text, &end, 10);
  if (end == text || holder.id <= 0) return std::nullopt;
  if (*end == ' ' && end[1] >= '0' && end[1] <= '9') {
    const char* start = end + 1;
    holder.start = std::strtoull(start, &end, 10);
  }
  if (std::string_view(end) != "\n") return std::nullopt;
  return holder;
}

std::string HolderText(const RunFileSystem& files) {
  const std::int64_t id = files.processId();
  const std::optional<std::uint64_t> start =
      files.processStart ? files.processStart(id) : std::nullopt;
  return std::to_string(id) + (start ? " " + std::to_string(*start) : std::string()) + "\n";
}

bool HolderRuns(const Holder& holder, const RunFileSystem& files) {
  if (!files.processRuns(holder.id)) return false;
  if (!holder.start || !files.processStart) return true;
  const std::optional<std::uint64_t> start = files.processStart(holder.id);
  return !start || *start == *holder.start;
}

// Clears a reservation whose holder has ended. It is first moved to a name of our own, which
// only one program can do; if what was moved is no longer the stale one (another run cleared it
// and reserved again meanwhile), it is put back.
void ClearStale(const std::string& path, const std::string& staleContents,
                const RunFileSystem& files) {
  static unsigned counter = 0;
  const std::string aside =
      path + ".clear." + std::to_string(files.processId()) + "." + std::to_string(counter++);
  if (files.renameNoReplace(path, aside) != RenameOutcome::Renamed) return;
  if (files.readSmall(aside) == staleContents) {
    files.remove(aside);
  } else {
    files.renameNoReplace(aside, path);
  }
}

}  // namespace

std::string ReservationPath(const std::string& folder, const std::string& fileName,
                            PathStyle style) {
  return JoinFolderFile(folder, "." + fileName + ".reserved", style);
}

Reservation Reserve(const std::string& reservationPath, const RunFileSystem& files) {
  switch (files.createNew(reservationPath, HolderText(files))) {
    case CreateOutcome::Created:
      return Reservation::Reserved;
    case CreateOutcome::Failed:
      return Reservation::Unreserved;
    case CreateOutcome::Exists:
      break;
  }
  ClearStaleReservation(reservationPath, files);
  return Reservation::Taken;
}

bool IsReservationName(const std::string& fileName) {
  constexpr std::string_view kSuffix = ".reserved";
  return fileName.size() > kSuffix.size() + 1 && fileName.front() == '.' &&
         std::string_view(fileName).ends_with(kSuffix);
}

bool ClearStaleReservation(const std::string& reservationPath, const RunFileSystem& files) {
  const std::optional<std::string> contents = files.readSmall(reservationPath);
  // Empty: another run is writing its id this moment. Unreadable: not ours to judge.
  if (!contents) return false;
  const std::optional<Holder> holder = HolderOf(*contents);
  if (!holder || holder->id == files.processId() || HolderRuns(*holder, files)) return false;
  ClearStale(reservationPath, *contents, files);
  return !files.exists(reservationPath);
}

}  // namespace corvelle
