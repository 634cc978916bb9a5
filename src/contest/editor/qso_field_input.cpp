#include "contest/editor/qso_field_input.hpp"

#include <cmath>
#include <string>

#include "contest/editor/qso_form.hpp"
#include "contest/log/amateur_bands.hpp"
#include "entry/locator_entry.hpp"
#include "platform/letter_case.hpp"
#include "tui/messages.hpp"
#include "tui/number_entry.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

constexpr double kLatestTime = 23.59, kMostMinutes = 0.59;
// The typed value is a decimal of at most four places; a border that the
// binary form misses only by its rounding counts as the border.
constexpr double kRoundingSlack = 1e-6;
constexpr double kWholeHourNudge = 0.00001;
constexpr size_t kReportLength = 6;

// A report is always exactly 6 characters: the text typed, filled with blanks.
std::string padded_report(const std::string& typed) {
  return (typed + std::string(kReportLength, ' ')).substr(0, kReportLength);
}

bool take_band(tui::Ui& ui, const std::string& typed, uint16_t& band) {
  if (typed.empty()) return true;
  // A whole number, since no point is allowed.
  const double value = tui::parse_number(ui, typed, false);
  if (value < kLowestLoggedMhz || value > kHighestLoggedMhz) return false;
  band = static_cast<uint16_t>(std::lround(value));
  return true;
}

bool take_time(tui::Ui& ui, const std::string& typed, double& time) {
  std::string text = typed;
  if (text.find('.') == std::string::npos && text.size() > 2) text.insert(text.size() - 2, 1, '.');
  write_in_field(ui, form_row::time, text);
  const double value = tui::parse_number(ui, text, true);
  if (value < 0 || value > kLatestTime + kRoundingSlack) {
    tui::show_error(ui, tui::Message::time_out_of_range);
    return false;
  }
  const double hours = std::trunc(value + kWholeHourNudge);
  if (value - hours > kMostMinutes + kRoundingSlack) {
    tui::show_error(ui, tui::Message::minutes_too_large);
    return false;
  }
  time = value;
  return true;
}

bool take_locator(tui::Ui& ui, const std::string& typed, std::string& locator) {
  std::string text = typed;
  geo::Coordinates centre;
  if (!entry::decode_locator(ui, text, centre)) return false;
  locator = text;
  return true;
}

bool is_blank(const std::string& typed) {
  return typed.find_first_not_of(' ') == std::string::npos;
}

// A field of a stored QSO emptied by a blank typed into it.
void empty_field(int row, QsoRecord& record) {
  switch (row) {
    case form_row::call_sign:
      record.call_sign.clear();
      break;
    case form_row::time:
      record.time_gmt = 0;
      break;
    case form_row::rst_sent:
      record.rst_sent = padded_report("");
      break;
    case form_row::rst_received:
      record.rst_received = padded_report("");
      break;
    case form_row::locator:
      record.locator.clear();
      break;
    default:  // the notes
      record.notes.clear();
      break;
  }
}

}  // namespace

bool take_field(tui::Ui& ui, int row, const std::string& typed, QsoRecord& record,
                bool correcting) {
  if (correcting && row != form_row::band && row != form_row::mode && is_blank(typed)) {
    if (!typed.empty()) empty_field(row, record);
    return true;
  }
  switch (row) {
    case form_row::band:
      return take_band(ui, typed, record.band_mhz);
    case form_row::call_sign:
      record.call_sign = platform::upper_cased(typed);
      return true;
    case form_row::time:
      return take_time(ui, typed, record.time_gmt);
    case form_row::rst_sent:
      record.rst_sent = padded_report(typed);
      return true;
    case form_row::rst_received:
      record.rst_received = padded_report(typed);
      return true;
    case form_row::locator:
      return take_locator(ui, typed, record.locator);
    case form_row::mode:
      if (!typed.empty()) record.mode = platform::upper_cased(typed);
      return true;
    default:  // the notes, as typed
      record.notes = typed;
      return true;
  }
}

}  // namespace contest
