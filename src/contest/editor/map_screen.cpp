#include "contest/editor/map_screen.hpp"

#include <algorithm>

#include "contest/log/calls.hpp"
#include "contest/map/map_lines.hpp"
#include "contest/map/map_picture.hpp"
#include "contest/map/text_map.hpp"
#include "platform/colours.hpp"
#include "platform/key_codes.hpp"
#include "platform/letter_case.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

// How often a map shown looks for a change of the log.
constexpr unsigned kLookMs = 250;
constexpr uint8_t kMapText = platform::colour::white;  // on black

std::string trimmed_upper(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return platform::upper_cased(std::string(text.substr(first, last - first + 1)));
}

}  // namespace

MapScreen::MapScreen(tui::Ui& ui, std::string_view home_locator, const AidsIndex& index)
    : ui_(ui), index_(index) {
  scene_.home_locator = trimmed_upper(home_locator);
}

void MapScreen::take_log() {
  scene_.bands = index_.band_work();
  stale_ = false;
}

void MapScreen::show(uint16_t band_mhz, std::string_view typed_locator) {
  platform::TextPage& page = ui_.screen();
  const platform::TextPage::Cells under = page.cells();
  tui::ConsoleKept kept(page);
  if (stale_) take_log();
  scene_.shown_band = dupe_band(band_mhz);
  scene_.typed_locator = trimmed_upper(typed_locator);
  raster_ = ui_.machine.graphics.open();
  draw();
  platform::Keyboard& keyboard = ui_.machine.keyboard;
  for (;;) {
    while (!keyboard.wait_for_key(kLookMs)) {
      if (!stale_) continue;
      take_log();
      draw();
    }
    const uint8_t code = keyboard.read_key();
    if (code == platform::key::esc || code == platform::key::ctrl_c) break;
    if (code == platform::key::tab) {
      next_band();
      draw();
    } else if (code == platform::key::extended && keyboard.read_key() == platform::key::alt_m) {
      break;
    }
  }
  if (raster_ != nullptr) ui_.machine.graphics.close();
  raster_ = nullptr;
  page.restore(under);
}

// The band typed, the log's bands and all bands, in a ring.
void MapScreen::next_band() {
  std::vector<uint16_t> bands;
  for (const BandWork& work : scene_.bands) bands.push_back(work.band);
  if (scene_.shown_band && !std::ranges::binary_search(bands, *scene_.shown_band)) {
    bands.insert(std::ranges::upper_bound(bands, *scene_.shown_band), *scene_.shown_band);
  }
  if (!scene_.shown_band) {
    scene_.shown_band = bands.empty() ? std::nullopt : std::optional(bands.front());
    return;
  }
  const auto next = std::ranges::upper_bound(bands, *scene_.shown_band);
  scene_.shown_band = next == bands.end() ? std::nullopt : std::optional(*next);
}

void MapScreen::draw() {
  platform::TextPage& page = ui_.screen();
  page.set_window(platform::Rect{});
  page.set_attribute(kMapText);
  page.clear_window();
  const std::vector<std::string> lines = map_lines(scene_, ui_.settings.language);
  const int first_text_row = platform::kRows - static_cast<int>(lines.size()) + 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    page.go_to(1, first_text_row + static_cast<int>(i));
    page.write(lines[i]);
  }
  if (raster_ != nullptr) {
    draw_map_picture(*raster_, scene_, ui_.settings.language, ui_.machine.graphics.dot());
    ui_.machine.graphics.show_page_below(first_text_row);
    return;
  }
  const std::vector<std::string> map = text_map(scene_, platform::kColumns, first_text_row - 1);
  for (size_t row = 0; row < map.size(); ++row) {
    page.go_to(1, static_cast<int>(row) + 1);
    page.write(map[row]);
  }
}

}  // namespace contest
