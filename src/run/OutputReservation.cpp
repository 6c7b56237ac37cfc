// Exclusive reservations of temporary output names, and the clearing of stale ones.
#include "run/OutputReservation.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "common/FileSpec.h"

namespace corvelle {
namespace {

// The id in a reservation's text, which is exactly what Reserve writes: digits and a line end.
std::optional<std::int64_t> HolderOf(const std::string& contents) {
  char* end = nullptr;
  const long long id = std::strtoll(contents.c_str(), &end, 10);
  if (end == contents.c_str() || id <= 0 || std::string_view(end) != "\n") return std::nullopt;
  return id;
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
  switch (files.createNew(reservationPath, std::to_string(files.processId()) + "\n")) {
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
  const std::optional<std::int64_t> holder = HolderOf(*contents);
  if (!holder || *holder == files.processId() || files.processRuns(*holder)) return false;
  ClearStale(reservationPath, *contents, files);
  return !files.exists(reservationPath);
}

}  // namespace corvelle
