#pragma once

// The station log's server and this position's name (--station
// nats://HOST:PORT --position NAME, or --station none), remembered for the
// next start in ZEPRAN.NET, a setting of the log folder and the user's, as
// the lines "server nats://HOST:PORT" and "position NAME".

#include <optional>
#include <string>

#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"
#include "station/program_files.hpp"

namespace command_line {

using station::kStationFileName;

struct StationAddress {
  std::string url;       // nats://HOST:PORT
  std::string position;  // A-Z 0-9, 1 to 8 characters
  bool operator==(const StationAddress&) const = default;
};

struct StationLogOptions {
  std::optional<std::string> url;       // given on the command line
  std::optional<std::string> position;  // given on the command line
  bool forget = false;                  // --station none
  std::string error;                    // empty when fine
};

// The options as the command line gave them (nothing when not given), checked.
StationLogOptions station_log_options(const std::optional<std::string>& station,
                                      const std::optional<std::string>& position);

// The station to join: the one given, which is then remembered (a position
// or a server given alone keeps the other remembered); none after --station
// none, which forgets it; else the one remembered, if any. A problem with
// the file is said in warning, and the program then works without the station.
std::optional<StationAddress> choose_station(const platform::Files& files,
                                             const StationLogOptions& options,
                                             std::string& warning);

// The station's bucket, named from ZEPRAN.CNF's call and the contest's first
// date and name as the exchange files were last made (ZEPRAN.EXP), which
// every position of the station shares; nothing, with the problem said, when
// one of them is missing.
std::optional<std::string> station_bucket(const platform::Files& files,
                                          platform::FileSystem& file_system, std::string& problem);

}  // namespace command_line
