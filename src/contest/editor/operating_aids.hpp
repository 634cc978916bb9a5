#pragma once

// The QSO editor's operating aids: the panel, the index of the log behind it,
// the home point, the rig, the rotator and the network.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "contest/editor/aids_panel.hpp"
#include "contest/log/log_change.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/scoring/aids_index.hpp"
#include "geodesy/coordinates.hpp"
#include "platform/rig.hpp"

namespace tui {
struct Ui;
}

namespace contest {

class OperatingAids : public LogListener {
 public:
  // home_locator as ZEPRAN.CNF holds it; empty when there is none.
  OperatingAids(tui::Ui& ui, std::string_view home_locator);

  // The panel with the rig, the antenna and any fault of the home locator.
  void open_panel();
  // The index follows the log and the panel shows its totals; while the
  // index is the station's, the station says what it holds.
  void log_changed(const LogChange& change) override;
  // The index of the whole station in place of the log's own, from now on.
  void take_station_index(AidsIndex index);
  const std::optional<geo::Coordinates>& home() const { return home_; }

  // The path to the QSO's locator and its call sign's earlier QSOs; itself is
  // the position of the stored QSO the form corrects, or nothing for a new one.
  void show_qso(const QsoRecord& form, std::optional<int32_t> itself);

  // Whether the square of a locator (four or six characters) is new on the
  // band or how often it was worked; a locator without a square blanks it.
  void show_square(uint16_t band_mhz, std::string_view locator);
  // What the aids know of the log, kept current with each change.
  const AidsIndex& index() const { return index_; }

  // The rig's latest believable reading, also shown on the panel; never blocks.
  std::optional<platform::RigReading> read_rig();
  // The antenna and the datagrams not sent, on the panel; never blocks.
  void show_station();
  // The bearing of the path shown, for the antenna; nothing while none is shown.
  std::optional<int> shown_bearing() const { return bearing_; }

 private:
  void show_totals() { panel_.show_totals(index_.totals()); }

  tui::Ui& ui_;
  std::optional<geo::Coordinates> home_;
  HomeFault home_fault_;
  AidsIndex index_;
  AidsPanel panel_;
  std::optional<int> bearing_;
  bool station_index_ = false;
};

}  // namespace contest
