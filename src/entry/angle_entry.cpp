#include "entry/angle_entry.hpp"

#include "platform/number_format.hpp"
#include "tui/number_entry.hpp"
#include "tui/ui.hpp"

namespace entry {
namespace {

constexpr double kRefusedFrom = 1000;  // no part of an angle reaches it
constexpr int kEchoWidth = 3;
constexpr int kSecondsField = 2;
constexpr std::array<double DmsEntry::*, 3> kParts = {&DmsEntry::degrees, &DmsEntry::minutes,
                                                      &DmsEntry::seconds};

platform::Rect field_window(int row, int field) {
  const int left = kDmsFieldLeft[field];
  return {left, row, left + kDmsFieldWidth - 1, row};
}

}  // namespace

int dms_field_step(tui::Ui& ui, std::string_view typed, DmsEntry& entry, int row, int field) {
  const double value = tui::parse_number(ui, typed, false);
  if (value >= kRefusedFrom) return kDmsRefused + field;
  entry.*kParts[field] = value;
  auto& screen = ui.screen();
  // The typed line has scrolled out of its one-row field; the value replaces it.
  screen.set_window(field_window(row, field));
  screen.write(platform::format_fixed(value, kEchoWidth, 0));
  if (field == kSecondsField) return kDmsComplete;
  screen.set_window(field_window(row, field + 1));
  screen.clear_window();
  return field + 1;
}

double dms_to_degrees(const DmsEntry& entry) {
  return entry.degrees + entry.minutes / 60 + entry.seconds / 3600;
}

}  // namespace entry
