#pragma once

// The map of worked squares over the QSO editor (Alt-M): the picture on the
// graphics adapter, else the text map, with the numbers beneath. Tab goes
// from the band of the QSO being typed to the log's other bands and to all
// bands; Alt-M or Esc returns with the screen as it was. It hears the log's
// changes: the map shown is always that of the log as it stands.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contest/log/log_change.hpp"
#include "contest/map/map_scene.hpp"
#include "contest/scoring/aids_index.hpp"
#include "platform/raster.hpp"

namespace tui {
struct Ui;
}

namespace contest {

class MapScreen : public LogListener {
 public:
  // home_locator as ZEPRAN.CNF holds it; the index that of the operating
  // aids, which follows the log.
  MapScreen(tui::Ui& ui, std::string_view home_locator, const AidsIndex& index);

  void log_changed(const LogChange&) override { stale_ = true; }
  // Until the operator returns: the map of the band of band_mhz, the square
  // of the locator typed outlined.
  void show(uint16_t band_mhz, std::string_view typed_locator);

 private:
  void take_log();
  void draw();
  void next_band();

  tui::Ui& ui_;
  const AidsIndex& index_;
  MapScene scene_;
  bool stale_ = true;
  platform::Raster* raster_ = nullptr;  // while the picture is shown
};

}  // namespace contest
