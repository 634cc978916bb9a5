#pragma once

// A position's folder as its exports and its report of the whole station see
// the station: a folder with QTHREC.NET is a station's, and the station's
// QSOs are what that file holds, read without changing it (beside a running
// editor).

#include <optional>

#include "contest/station_log/station_qsos.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"

namespace contest {

struct StationFolder {
  bool is_station = false;          // the folder holds QTHREC.NET
  std::optional<StationQsos> qsos;  // nothing when it is not there or cannot be read
};

StationFolder read_station_folder(const platform::Files& files, platform::FileSystem& file_system);

}  // namespace contest
