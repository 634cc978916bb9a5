#include "contest/editor/received_report.hpp"

#include <gtest/gtest.h>

namespace contest {
namespace {

TEST(ReceivedReport, DigitsAreTheSerialAfterTheUsualReportInALogWithSerials) {
  const struct {
    const char* typed;
    const char* mode;
    bool serials;
    const char* stored;
  } cases[] = {
      {"", "SSB", true, "59"},         {"", "CW", false, "599"},
      {"", "FT8", true, ""},  // a measured report has no usual one
      {"12", "SSB", true, "59012"},    {"7", "CW", true, "599007"},
      {"7", "cw", true, "599007"},     {"012", "SSB", true, "59012"},
      {"999", "SSB", true, "59999"},   {"999", "CW", true, "599999"},
      {"1000", "SSB", true, "1000"},  // four digits: as typed
      {"12", "SSB", false, "12"},     // no serials in the log: as typed
      {"7", "CW", false, "7"},         {"12", "FT8", true, "12"},
      {"57014", "SSB", true, "57014"}, {"55a", "SSB", true, "55A"},
      {"59a", "SSB", false, "59A"},    {"1a", "CW", true, "1A"},
      {"-10", "FT8", true, "-10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.mode + (c.serials ? " with serials" : ""));
    EXPECT_EQ(received_report(c.typed, c.mode, c.serials), c.stored);
  }
}

}  // namespace
}  // namespace contest
