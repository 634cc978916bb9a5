#include "command_line/station_options.hpp"

#include <vector>

#include "command_line/udp_options.hpp"
#include "contest/exchange/exchange_export.hpp"
#include "contest/station_log/station_log.hpp"
#include "contest/station_log/station_names.hpp"
#include "platform/files/settings.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"
#include "station/config_file.hpp"

namespace command_line {
namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kScheme = "nats://";
constexpr std::string_view kServerLine = "server ";
constexpr std::string_view kPositionLine = "position ";

bool is_station_url(std::string_view text) {
  return text.starts_with(kScheme) && parse_udp_address(text.substr(kScheme.size())).has_value();
}

}  // namespace

StationLogOptions station_log_options(const std::optional<std::string>& station,
                                      const std::optional<std::string>& position) {
  StationLogOptions options;
  if (station && *station == kNone) {
    options.forget = true;
  } else if (station && !is_station_url(*station)) {
    options.error = "--station wants nats://HOST:PORT or none, not " + *station;
    return options;
  } else {
    options.url = station;
  }
  if (position) {
    const std::string name = platform::upper_cased(*position);
    if (!contest::is_position_name(name)) {
      options.error = "--position wants a name of 1 to 8 letters and digits, not " + *position;
      return options;
    }
    if (options.forget) {
      options.error = "--position has no station after --station none";
      return options;
    }
    options.position = name;
  }
  return options;
}

std::optional<StationAddress> choose_station(const platform::Files& files,
                                             const StationLogOptions& options,
                                             std::string& warning) {
  const std::string file_name(kStationFileName);
  if (options.forget) {
    platform::remember(files, kStationFileName, std::nullopt, true);
    return std::nullopt;
  }
  StationAddress address;
  bool read_well = true;
  if (const auto remembered = platform::remember(files, kStationFileName, std::nullopt, false);
      remembered.lines) {
    for (const std::string_view line : *remembered.lines) {
      if (line.empty()) continue;
      if (line.starts_with(kServerLine) && is_station_url(line.substr(kServerLine.size()))) {
        address.url = line.substr(kServerLine.size());
      } else if (line.starts_with(kPositionLine) &&
                 contest::is_position_name(line.substr(kPositionLine.size()))) {
        address.position = line.substr(kPositionLine.size());
      } else {
        read_well = false;
      }
    }
  }
  const bool given = options.url || options.position;
  if (options.url) address.url = *options.url;
  if (options.position) address.position = *options.position;
  if (address.url.empty() && address.position.empty()) return std::nullopt;
  if (!given && !read_well) {
    warning = file_name + " does not name a server and a position; the station log is off";
    return std::nullopt;
  }
  if (address.url.empty() || address.position.empty()) {
    warning = address.url.empty() ? "--position wants --station nats://HOST:PORT too"
                                  : "--station wants --position NAME too";
    return std::nullopt;
  }
  if (given) {
    const auto written =
        platform::remember(files, kStationFileName,
                           std::vector<std::string>{std::string(kServerLine) + address.url,
                                                    std::string(kPositionLine) + address.position},
                           false);
    if (written.not_written) warning = "the station could not be remembered in " + file_name;
  }
  return address;
}

std::optional<std::string> station_bucket(const platform::Files& files,
                                          platform::FileSystem& file_system, std::string& problem) {
  station::ConfigFile config(files, file_system);
  const std::string call =
      config.open()
          ? platform::ascii_text(config.read(station::ConfigField::call_sign).value_or(""))
          : "";
  const contest::ExportAnswers answers = contest::load_export_answers(files, file_system);
  const auto first_date = contest::contest_first_date(files, file_system);
  if (call.empty() || !first_date || answers.contest.empty()) {
    problem =
        "the station log is named from the station's call (ZEPRAN.CNF) and the contest's first "
        "date and name, which zepran export --date YYYY-MM-DD --contest NAME remembers; the "
        "station log is off";
    return std::nullopt;
  }
  return contest::bucket_name(call, *first_date, answers.contest);
}

}  // namespace command_line
