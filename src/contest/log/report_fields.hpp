#pragma once

// The fields of an exchange file, taken from a record's typed texts.

#include <optional>
#include <string>
#include <string_view>

#include "contest/log/modes.hpp"

namespace contest {

// A typed report: the report, then the serial number.
struct SplitReport {
  std::string rst;
  std::optional<int> serial;
};

// A report is split only where it begins with the mode's shape: two digits
// in phone (59), three in CW or RTTY (599), a sign and up to two digits in
// the modes that report in dB (-10); in any mode two digits and A (aurora)
// or S (scatter) (59A). The digits after it, past blanks, are the serial
// ("59001", "599 12", "59A 001"). Any other report stays whole, with no
// serial ("5NN", "599A"): nothing typed is dropped. The ends lose their blanks.
SplitReport split_report(std::string_view report, ReportShape shape);

// A serial as the files write it: at least three digits (7 gives 007).
std::string serial_text(int serial);

}  // namespace contest
