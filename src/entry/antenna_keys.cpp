#include "entry/antenna_keys.hpp"

#include <utility>

namespace entry {
namespace {

constexpr int kFullCircle = 360, kHalfCircle = 180;

}  // namespace

tui::InLineKeys antenna_keys(platform::Rotator& rotator,
                             std::function<std::optional<int>()> shown_bearing) {
  return [&rotator, shown_bearing = std::move(shown_bearing)](uint8_t second_code) {
    if (second_code != tui::key::f7 && second_code != tui::key::f8) return false;
    if (const auto bearing = shown_bearing()) {
      const int path = second_code == tui::key::f8 ? *bearing + kHalfCircle : *bearing;
      rotator.turn_to(path % kFullCircle);
    }
    return true;
  };
}

}  // namespace entry
