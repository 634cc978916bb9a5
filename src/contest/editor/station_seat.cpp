#include "contest/editor/station_seat.hpp"

#include "contest/editor/aids_panel.hpp"
#include "contest/editor/qso_form.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

// The panel's rows that stand empty without the station.
constexpr int kStationRow = 9;
constexpr int kAlsoWorkedRow = 11;

LogChange change_of(const OthersChange& change) {
  if (!change.after) return LogChange::deleted(-1, change.before, std::nullopt);
  if (!change.before) return LogChange::stored(-1, *change.after, std::nullopt);
  return LogChange::corrected(-1, change.before, *change.after, std::nullopt);
}

}  // namespace

bool StationSeat::join() {
  log_.set_journal(&station_);
  return station_.match_log(log_);
}

LogUpdate StationSeat::look(const QsoRecord& form, std::optional<int64_t> frequency_hz,
                            LogListener* others) {
  const StationNews news = station_.poll();
  LogUpdate update = station_.update_log(log_, news);
  if (others != nullptr) {
    for (const OthersChange& change : news.others) others->log_changed(change_of(change));
  }
  for (const std::string& line : news.told) {
    write_header_line(ui_, line, ui_.settings.background_colour);
  }
  station_.announce(form.band_mhz, frequency_hz, ui_.machine.clock.now());
  show(form);
  return update;
}

void StationSeat::show(const QsoRecord& form) {
  const std::string row = station_.panel_row(ui_.machine.clock.now());
  if (row != row_shown_) {
    tui::write_panel_row(ui_, kAidsFrame, kStationRow, row);
    row_shown_ = row;
  }
  const auto also = station_.qsos().also_worked(form.call_sign, form.band_mhz, station_.position());
  const std::string also_text = also ? also_worked_text(*also) : "";
  if (also_text != also_shown_) {
    tui::write_panel_row(ui_, kAidsFrame, kAlsoWorkedRow, also_text);
    also_shown_ = also_text;
  }
}

}  // namespace contest
