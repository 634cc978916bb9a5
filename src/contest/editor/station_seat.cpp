#include "contest/editor/station_seat.hpp"

#include <utility>

#include "contest/editor/aids_panel.hpp"
#include "contest/editor/qso_form.hpp"
#include "tui/ui.hpp"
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
  station_.join_when_versions_agree();
  const bool changed = station_.match_log(log_);
  follow_station();
  return changed;
}

void StationSeat::log_changed(const LogChange& change) {
  station_.log_changed(change);
  follow_station();
}

LogUpdate StationSeat::look(const QsoRecord& form, bool new_qso,
                            std::optional<int64_t> frequency_hz,
                            std::span<LogListener* const> others) {
  StationNews news = station_.poll();
  station_.admit(ui_.machine.clock.now(), news);
  LogUpdate update = station_.update_log(log_, news);
  for (LogListener* listener : others) {
    for (const OthersChange& change : news.others) listener->log_changed(change_of(change));
  }
  follow_station();
  if (!news.told.empty()) {
    // The field being read goes on where it was.
    const tui::ConsoleKept kept(ui_.screen());
    for (const std::string& line : news.told) {
      write_header_line(ui_, line, ui_.settings.background_colour);
    }
  }
  station_.announce(form.band_mhz, frequency_hz, ui_.machine.clock.now());
  if (new_qso) station_.follow_band(form.band_mhz, ui_.machine.clock.now());
  show(form);
  return update;
}

std::optional<int32_t> StationSeat::aids_place(int32_t position) const {
  const QsoIdentity* identity = log_.identity(position);
  if (identity == nullptr) return std::nullopt;
  const StationEntry* entry = station_.qsos().find(identity->id);
  return entry != nullptr ? aids_places_.of(station_.qsos().order_key(*entry)) : std::nullopt;
}

void StationSeat::follow_station() {
  const uint64_t changes = station_.qsos().changes();
  if (aids_built_ == changes) return;
  StationAidsIndex built = station_aids_index(station_.qsos(), aids_.home());
  aids_.take_station_index(std::move(built.index));
  aids_places_ = std::move(built.places);
  aids_built_ = changes;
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
