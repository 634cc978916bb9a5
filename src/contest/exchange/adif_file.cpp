#include "contest/exchange/adif_file.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "contest/exchange/cabrillo_file.hpp"
#include "contest/exchange/exchange_time.hpp"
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

// About what a record takes, so that the text grows once.
constexpr size_t kBytesPerRecord = 260;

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
void field(CrLfText& text, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  char length[8];
  const auto end = std::to_chars(length, length + sizeof length, value.size()).ptr;
  const std::string_view digits(length, static_cast<size_t>(end - length));
  // One piece at a time would cost a call per piece: the field is written at once.
  char* at = text.extend(name.size() + digits.size() + value.size() + 4);
  *at++ = '<';
  at = std::ranges::copy(name, at).out;
  *at++ = ':';
  at = std::ranges::copy(digits, at).out;
  *at++ = '>';
  at = std::ranges::copy(value, at).out;
  *at = ' ';
}

std::string one_decimal(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
  return {text, end};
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
  text.reserve(input.log.qsos.size() * kBytesPerRecord);
  text.line("ADIF export of the log of " + station.call + " by " + program_name_and_version());
  field(text, "ADIF_VER", "3.1.4");
  field(text, "PROGRAMID", "ZEPRAN");
  field(text, "PROGRAMVERSION", platform::kProgramVersion);
  field(text, "CREATED_TIMESTAMP", timestamp(input.created));
  text.line("<EOH>");

  // The fields every record has alike, written once.
  CrLfText station_fields;
  field(station_fields, "MY_GRIDSQUARE", station.locator);
  field(station_fields, "STATION_CALLSIGN", station.call);
  field(station_fields, "CONTEST_ID", cabrillo_contest_id(input.answers.contest));
  const std::string alike = station_fields.take();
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
    field(text, "CALL", qso.call);
    field(text, "QSO_DATE", date_digits(qso.time));
    field(text, "TIME_ON", hhmm(qso.time));
    field(text, "BAND", qso.band->adif_name);
    field(text, "MODE", mode.mode);
    field(text, "SUBMODE", mode.submode);
    field(text, "RST_SENT", qso.sent.rst);
    field(text, "RST_RCVD", qso.received.rst);
    if (qso.sent.serial) field(text, "STX", serial_text(*qso.sent.serial));
    if (qso.received.serial) field(text, "SRX", serial_text(*qso.received.serial));
    if (qso.decodes) field(text, "GRIDSQUARE", qso.locator);
    std::ranges::copy(alike, text.extend(alike.size()));
    if (qso.complete) field(text, "DISTANCE", one_decimal(qso.sphere_km));
    field(text, "NOTES", notes);
    text.line("<EOR>");
  }
  file.text = text.take();
  return file;
}

}  // namespace contest
