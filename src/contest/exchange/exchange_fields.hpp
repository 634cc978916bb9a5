#pragma once

// The fields of an exchange file, taken from a record's typed texts.

#include <optional>
#include <string>
#include <string_view>

#include "contest/log/modes.hpp"

namespace contest {

// A typed report: the RST, then the serial number.
struct SplitReport {
  std::string rst;
  std::optional<int> serial;
};

// The first two characters are the RST, three in a mode of three-digit
// reports when the third is a digit or a letter (599, the aurora report 59A);
// the digits after them, past blanks, are the serial ("59001", "599 12",
// "59 001").
SplitReport split_report(std::string_view report, ReportShape shape);

// A serial as the files write it: at least three digits (7 gives 007).
std::string serial_text(int serial);

}  // namespace contest
