#include "contest/exchange/adif_file.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>

#include "contest/exchange/cabrillo_file.hpp"
#include "contest/log/date_text.hpp"
#include "platform/program_version.hpp"

namespace contest {
namespace {

// About what a record takes, so that the text grows once.
constexpr size_t kBytesPerRecord = 260;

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

void write_header(CrLfText& text, const ExchangeInput& input) {
  text.line("ADIF export of the log of " + input.station.call + " by " +
            program_name_and_version());
  field(text, "ADIF_VER", "3.1.4");
  field(text, "PROGRAMID", "ZEPRAN");
  field(text, "PROGRAMVERSION", platform::kProgramVersion);
  field(text, "CREATED_TIMESTAMP", timestamp(input.created));
  text.line("<EOH>");
}

// A mode ADIF has no name for goes into the notes, ahead of what they say.
std::string notes_with_mode(const ExchangeQso& qso, ExchangeFile& file) {
  std::string notes(qso.notes);
  if (qso.mode->adif.empty() && !qso.mode_name.empty()) {
    ++file.unknown_modes;
    std::string with_mode = std::string("Mode ").append(qso.mode_name);
    if (!notes.empty()) with_mode.append("; ").append(notes);
    notes = with_mode;
  }
  return notes;
}

// One record; alike holds the station's fields, the same in every record.
void write_record(CrLfText& text, const ExchangeQso& qso, std::string_view notes,
                  std::string_view alike) {
  const Mode& mode = *qso.mode;
  field(text, "CALL", qso.call);
  field(text, "QSO_DATE", date_digits(qso.time));
  field(text, "TIME_ON", hhmm(qso.time));
  field(text, "BAND", qso.band->adif_name);
  field(text, "MODE", mode.adif);
  if (mode.adif_submode) field(text, "SUBMODE", qso.mode_name);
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

}  // namespace

ExchangeFile adif_file(const ExchangeInput& input) {
  const auto& station = input.station;
  ExchangeFile file;
  CrLfText text;
  text.reserve(input.log.qsos.size() * kBytesPerRecord);
  write_header(text, input);
  // The fields every record has alike, written once.
  CrLfText station_fields;
  field(station_fields, "MY_GRIDSQUARE", station.locator);
  field(station_fields, "STATION_CALLSIGN", station.call);
  field(station_fields, "CONTEST_ID", cabrillo_contest_id(input.answers.contest));
  const std::string alike = station_fields.take();
  for (const auto& qso : input.log.qsos) {
    count_qso(file, qso);
    write_record(text, qso, notes_with_mode(qso, file), alike);
  }
  file.text = text.take();
  return file;
}

}  // namespace contest
