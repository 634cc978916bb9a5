#include "contest/editor/operating_aids.hpp"

#include <utility>

#include "contest/log/log_reader.hpp"
#include "contest/log/rig_values.hpp"
#include "contest/map/map_extent.hpp"
#include "geodesy/contest_distance.hpp"
#include "geodesy/great_circle.hpp"
#include "geodesy/locator.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

HomeFault fault_of(std::string_view home_locator, const std::optional<geo::Coordinates>& home) {
  if (home) return HomeFault::none;
  return home_locator.empty() ? HomeFault::missing : HomeFault::undecodable;
}

}  // namespace

OperatingAids::OperatingAids(tui::Ui& ui, std::string_view home_locator)
    : ui_(ui),
      home_(geo::locator_centre(home_locator)),
      home_fault_(fault_of(home_locator, home_)),
      index_(home_),
      panel_(ui) {}

void OperatingAids::open_panel() {
  panel_.draw();
  read_rig();
  show_station();
  panel_.show_home_fault(home_fault_);
}

void OperatingAids::log_changed(const LogChange& change) {
  if (station_index_) return;
  switch (change.kind) {
    case LogChange::Kind::loaded: {
      LogReader reader(ui_.machine.file_system);
      index_ = reader.open(change.log) ? aids_index_of(reader, home_) : AidsIndex(home_);
      break;
    }
    case LogChange::Kind::stored:
    case LogChange::Kind::inserted:
      if (change.after) index_.insert(change.position, view_of(*change.after));
      break;
    case LogChange::Kind::corrected:
      if (change.after) index_.replace(change.position, view_of(*change.after));
      break;
    case LogChange::Kind::deleted:
      index_.remove(change.position);
      break;
  }
  show_totals();
}

void OperatingAids::take_station_index(AidsIndex index) {
  station_index_ = true;
  index_ = std::move(index);
  show_totals();
}

void OperatingAids::show_qso(const QsoRecord& form, std::optional<int32_t> itself) {
  bearing_.reset();
  if (home_) {
    std::optional<PathAid> path;
    if (const auto centre = geo::locator_centre(form.locator)) {
      const geo::PathResult result = geo::distance_and_bearing(*home_, *centre);
      path = PathAid{static_cast<int>(result.distance_whole_km), result.bearing_deg,
                     geo::contest_distance_km(*home_, *centre)};
      bearing_ = result.bearing_deg;
    }
    panel_.show_path(path);
  }
  show_square(form.band_mhz, form.locator);
  std::optional<WorkedBefore> worked;
  if (!form.call_sign.empty()) worked = index_.worked_before(form.call_sign, form.band_mhz, itself);
  panel_.show_worked(worked, form.band_mhz);
}

void OperatingAids::show_square(uint16_t band_mhz, std::string_view locator) {
  const std::optional<GridSquare> square = grid_square(locator);
  if (!square) {
    panel_.show_square(std::nullopt);
    return;
  }
  const std::string name = square_name(*square);
  panel_.show_square(SquareAid{name, index_.worked_in_square(band_mhz, name)});
}

void OperatingAids::show_station() {
  panel_.show_antenna(ui_.machine.rotator.reading());
  panel_.show_network(ui_.machine.network.failures());
}

std::optional<platform::RigReading> OperatingAids::read_rig() {
  auto reading = believable_reading(ui_.machine.rig.reading());
  panel_.show_rig(reading);
  return reading;
}

}  // namespace contest
