#include "contest/station_log/station_folder.hpp"

#include "contest/station_log/station_journal.hpp"
#include "contest/station_log/station_log.hpp"

namespace contest {

StationFolder read_station_folder(const platform::Files& files, platform::FileSystem& file_system) {
  StationFolder folder;
  folder.is_station = files.exists(kStationJournalName);
  if (!folder.is_station) return folder;
  if (const auto contents = read_station_journal(files, file_system)) {
    folder.qsos = station_qsos_of(*contents, contest_day(files, file_system));
  }
  return folder;
}

}  // namespace contest
