#include "contest/log/modes.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace contest {
namespace {

using enum ModeClass;
using enum ReportShape;

// The names from the formats' own lists: REG1TEST's mode codes, Cabrillo's
// QSO modes and CATEGORY-MODE, ADIF 3.1.4's modes and submodes.
TEST(Modes, EachModeHasItsClassReportAndNamesInTheThreeFormats) {
  const struct {
    const char* logged;
    ModeClass mode_class;
    ReportShape report;
    int edi;
    const char* cabrillo;
    const char* category;
    const char* adif;     // empty: ADIF has no such mode
    const char* submode;  // empty: none
  } cases[] = {
      {"SSB", phone, two_digits, 1, "PH", "SSB", "SSB", ""},
      {"USB", phone, two_digits, 1, "PH", "SSB", "SSB", "USB"},
      {"LSB", phone, two_digits, 1, "PH", "SSB", "SSB", "LSB"},
      {"AM", phone, two_digits, 5, "PH", "SSB", "AM", ""},
      {"FM", phone, two_digits, 6, "FM", "FM", "FM", ""},
      {"CW", cw, three_digits, 2, "CW", "CW", "CW", ""},
      {"RTTY", digital, three_digits, 7, "RY", "RTTY", "RTTY", ""},
      {"PSK31", digital, three_digits, 0, "DG", "DIGI", "PSK", "PSK31"},
      {"PSK", digital, three_digits, 0, "DG", "DIGI", "PSK", ""},
      {"PSK2K", digital, three_digits, 0, "DG", "DIGI", "PSK2K", ""},
      {"BPSK6", digital, three_digits, 0, "DG", "DIGI", "PSK", "BPSK6"},
      {"OLIVI", digital, two_digits, 0, "DG", "DIGI", "", ""},
      {"MT63", digital, three_digits, 0, "DG", "DIGI", "MT63", ""},
      {"FT8", digital, signed_db, 0, "DG", "DIGI", "FT8", ""},
      {"FT4", digital, signed_db, 0, "DG", "DIGI", "MFSK", "FT4"},
      {"Q65", digital, signed_db, 0, "DG", "DIGI", "MFSK", "Q65"},
      {"JT65", digital, signed_db, 0, "DG", "DIGI", "JT65", ""},
      {"MSK144", digital, signed_db, 0, "DG", "DIGI", "MSK144", ""},
      {"DSTAR", digital, two_digits, 0, "DG", "DIGI", "DSTAR", ""},
      {"SSTV", image, three_digits, 8, "DG", "DIGI", "SSTV", ""},
      {"ATV", image, two_digits, 9, "DG", "DIGI", "ATV", ""},
      {"FOO", digital, two_digits, 0, "DG", "DIGI", "", ""},
      {"", digital, two_digits, 0, "DG", "DIGI", "", ""},
      {"BPSK", digital, two_digits, 0, "DG", "DIGI", "", ""},
  };
  for (const auto& c : cases) {
    const Mode& mode = mode_of(c.logged);
    EXPECT_EQ(mode.mode_class, c.mode_class) << c.logged;
    EXPECT_EQ(mode.report, c.report) << c.logged;
    EXPECT_EQ(mode.edi_code, c.edi) << c.logged;
    EXPECT_EQ(mode.cabrillo, c.cabrillo) << c.logged;
    EXPECT_EQ(mode.cabrillo_category, c.category) << c.logged;
    EXPECT_EQ(mode.adif, c.adif) << c.logged;
    EXPECT_EQ(mode.adif_submode ? c.logged : "", std::string(c.submode)) << c.logged;
  }
}

TEST(Modes, ARigsModeNameLogsAsTheModeItIs) {
  const struct {
    const char* rig;
    std::optional<std::string> logged;
  } cases[] = {{"USB", "SSB"},    {"LSB", "SSB"},    {"CW", "CW"},     {"CWR", "CW"},
               {"FM", "FM"},      {"AM", "AM"},      {"RTTY", "RTTY"}, {"RTTYR", "RTTY"},
               {"PKTUSB", "PKT"}, {"PKTLSB", "PKT"}, {"PKTFM", "PKT"}, {"", std::nullopt},
               {"DSB", {}},       {"usb", {}}};
  for (const auto& c : cases) {
    EXPECT_EQ(mode_of_rig_mode(c.rig), c.logged) << c.rig;
    if (c.logged) {
      EXPECT_FALSE(mode_of(*c.logged).adif.empty()) << "ADIF knows " << *c.logged;
    }
  }
}

}  // namespace
}  // namespace contest
