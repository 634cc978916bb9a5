#include "contest/log/report_fields.hpp"

#include <gtest/gtest.h>

#include "contest/log/modes.hpp"

namespace contest {
namespace {

// A report splits where it has its mode's shape; anything else stays whole.
TEST(ReportFields, ReportsSplitAsTheModesWriteThem) {
  struct Case {
    const char* report;
    const char* mode;
    const char* rst;
    int serial;  // -1 for none
  };
  const Case kCases[] = {
      // The rows of the rule.
      {"-10", "FT8", "-10", -1},
      {"+05", "FT4", "+05", -1},
      {"595003", "SSTV", "595", 3},
      {"59A001", "SSB", "59A", 1},
      {"59A012", "CW", "59A", 12},
      {"5NN", "CW", "5NN", -1},
      {"599A", "CW", "599A", -1},
      // Phone two digits, the text modes three, the serial past blanks.
      {"59001 ", "SSB", "59", 1},
      {"59 001", "USB", "59", 1},
      {"599 12", "CW", "599", 12},
      {"579042", "RTTY", "579", 42},
      {"599 3", "PSK31", "599", 3},
      {"599007", "OLIVIA", "599", 7},
      {"599   ", "SSB", "59", 9},
      {"59    ", "FM", "59", -1},
      {"59S   ", "SSB", "59S", -1},
      {"59S012", "SSB", "59S", 12},  // scatter, as aurora
      {"-5 12", "JT65", "-5", 12},
      {"-10012", "FT8", "-10", 12},
      // A serial of a mode that is not known: two digits, as most reports are.
      {"59006", "FOO", "59", 6},
      // Nothing dropped: a report without its mode's shape, or with more than a serial after it.
      {"59", "CW", "59", -1},
      {"599", "FT8", "599", -1},
      {"10", "FT8", "10", -1},
      {"59-5", "SSB", "59-5", -1},
      {"59 0 1", "SSB", "59 0 1", -1},
      {"5912345678901", "SSB", "5912345678901", -1},  // digits past any serial
      {"      ", "CW", "", -1},
      {"", "SSB", "", -1},
  };
  for (const auto& c : kCases) {
    const SplitReport split = split_report(c.report, mode_of(c.mode).report);
    EXPECT_EQ(split.rst, c.rst) << c.report << " " << c.mode;
    EXPECT_EQ(split.serial.value_or(-1), c.serial) << c.report << " " << c.mode;
  }
  EXPECT_EQ(serial_text(7), "007");
  EXPECT_EQ(serial_text(1234), "1234");
}

}  // namespace
}  // namespace contest
