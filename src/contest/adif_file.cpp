#include "contest/adif_file.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "contest/cabrillo_file.hpp"
#include "contest/exchange_time.hpp"
#include "platform/program_version.hpp"

namespace contest {
namespace {

// ADIF 3.1.4's modes that ZEPRAN writes under their own names.
constexpr std::array<std::string_view, 47> kModes = {
    "AM",           "ARDOP",  "ATV",   "C4FM", "CHIP",  "CLO",    "CONTESTI", "CW",
    "DIGITALVOICE", "DOMINO", "DSTAR", "FAX",  "FM",    "FSK441", "FT8",      "HELL",
    "ISCAT",        "JT4",    "JT6M",  "JT9",  "JT44",  "JT65",   "MFSK",     "MSK144",
    "MT63",         "OLIVIA", "OPERA", "PAC",  "PAX",   "PKT",    "PSK",      "PSK2K",
    "Q15",          "QRA64",  "ROS",   "RTTY", "RTTYM", "SSB",    "SSTV",     "T10",
    "THOR",         "THRB",   "TOR",   "V4",   "VOI",   "WINMOR", "WSPR"};

// Submodes of MFSK that operators log as modes.
constexpr std::array<std::string_view, 4> kMfskSubmodes = {"FT4", "JS8", "Q65", "FST4"};

struct AdifMode {
  std::string mode;  // empty for a mode ADIF does not know
  std::string submode;
};

AdifMode adif_mode(const std::string& mode) {
  if (mode == "USB" || mode == "LSB") return {"SSB", mode};
  if (mode.starts_with("PSK") && mode.size() > 3) return {"PSK", mode};
  if (mode.starts_with("BPSK") || mode.starts_with("QPSK")) return {"PSK", mode};
  if (std::ranges::find(kMfskSubmodes, mode) != kMfskSubmodes.end()) return {"MFSK", mode};
  if (std::ranges::find(kModes, mode) != kModes.end()) return {mode, ""};
  return {};
}

// <NAME:LENGTH>value, left out when the value is empty.
void field(std::string& record, std::string_view name, const std::string& value) {
  if (value.empty()) return;
  record.append("<").append(name).append(":").append(std::to_string(value.size()));
  record.append(">").append(value).append(" ");
}

std::string one_decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string timestamp(std::chrono::sys_seconds time) {
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss clock(time - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u %02d%02d%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace

ExchangeFile adif_file(const ExchangeInput& input) {
  const auto& station = input.station;
  ExchangeFile file;
  CrLfText text;
  text.line("ADIF export of the log of " + station.call + " by " + program_name_and_version());
  std::string header;
  field(header, "ADIF_VER", "3.1.4");
  field(header, "PROGRAMID", "ZEPRAN");
  field(header, "PROGRAMVERSION", std::string(platform::kProgramVersion));
  field(header, "CREATED_TIMESTAMP", timestamp(input.created));
  text.line(header + "<EOH>");

  const std::string contest_id = cabrillo_contest_id(input.answers.contest);
  for (const auto& qso : input.log.qsos) {
    count_qso(file, qso);
    const AdifMode mode = adif_mode(qso.mode);
    std::string notes = qso.notes;
    if (mode.mode.empty() && !qso.mode.empty()) {
      ++file.unknown_modes;
      std::string with_mode = std::string("Mode ").append(qso.mode);
      if (!notes.empty()) with_mode.append("; ").append(notes);
      notes = with_mode;
    }
    std::string record;
    field(record, "CALL", qso.call);
    field(record, "QSO_DATE", date_digits(qso.time));
    field(record, "TIME_ON", hhmm(qso.time));
    field(record, "BAND", std::string(qso.band->adif_name));
    field(record, "MODE", mode.mode);
    field(record, "SUBMODE", mode.submode);
    field(record, "RST_SENT", qso.sent.rst);
    field(record, "RST_RCVD", qso.received.rst);
    if (qso.sent.serial) field(record, "STX", serial_text(*qso.sent.serial));
    if (qso.received.serial) field(record, "SRX", serial_text(*qso.received.serial));
    if (qso.decodes) field(record, "GRIDSQUARE", qso.locator);
    field(record, "MY_GRIDSQUARE", station.locator);
    field(record, "STATION_CALLSIGN", station.call);
    field(record, "CONTEST_ID", contest_id);
    if (qso.complete) field(record, "DISTANCE", one_decimal(qso.sphere_km));
    field(record, "NOTES", notes);
    text.line(record + "<EOR>");
  }
  file.text = text.take();
  return file;
}

}  // namespace contest
