#pragma once

// An angle typed as degrees, minutes and seconds in three fields of one row.

#include <array>
#include <string_view>

namespace tui {
struct Ui;
}

namespace entry {

// Each part is a whole number from -999 to 999 and carries its own sign: the
// angle is their sum, so 74 deg 30' W is -74, -30, 0 (and -74, 30, 0 is 73.5 W).
struct DmsEntry {
  double degrees = 0;
  double minutes = 0;
  double seconds = 0;
};

// The fields of an entry row: first screen columns of degrees, minutes and
// seconds; each is a one-row window of kDmsFieldWidth columns taking at most
// kDmsMaxInput characters.
inline constexpr std::array<int, 3> kDmsFieldLeft = {39, 48, 57};
inline constexpr int kDmsFieldWidth = 5;
inline constexpr int kDmsMaxInput = 4;

// What dms_field_step gives besides the next field (1 minutes, 2 seconds).
inline constexpr int kDmsComplete = 3;
inline constexpr int kDmsRefused = 10;  // plus the field number

// Takes the line just typed into field (0 degrees, 1 minutes,
// 2 seconds) of screen row `row`. A value of 1000 or more (also a line that
// parse_number refused with message 5 or 4) gives kDmsRefused + field and
// leaves entry unchanged. Otherwise stores the value in entry, writes it
// rounded and right-aligned in 3 columns at the start of that field, and
// gives kDmsComplete after the seconds, else makes the next field the
// screen's active window, cleared in the current colours, and gives its number.
int dms_field_step(tui::Ui& ui, std::string_view typed, DmsEntry& entry, int row, int field);

// degrees + minutes / 60 + seconds / 3600, in decimal degrees.
double dms_to_degrees(const DmsEntry& entry);

}  // namespace entry
