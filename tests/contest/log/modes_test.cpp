#include "contest/log/modes.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace contest {
namespace {

using enum ModeClass;

// The names from the formats' own lists: REG1TEST's mode codes, Cabrillo's
// QSO modes and CATEGORY-MODE, ADIF 3.1.4's modes and submodes.
TEST(Modes, EachModeHasItsClassReportAndNamesInTheThreeFormats) {
  const struct {
    const char* logged;
    ModeClass mode_class;
    const char* usual_report;
    int edi;
    const char* cabrillo;
    const char* category;
    const char* adif;     // empty: ADIF has no such mode
    const char* submode;  // empty: none
  } cases[] = {
      {"SSB", phone, "59", 1, "PH", "SSB", "SSB", ""},
      {"USB", phone, "59", 1, "PH", "SSB", "SSB", "USB"},
      {"LSB", phone, "59", 1, "PH", "SSB", "SSB", "LSB"},
      {"AM", phone, "59", 5, "PH", "SSB", "AM", ""},
      {"FM", phone, "59", 6, "FM", "FM", "FM", ""},
      {"CW", cw, "599", 2, "CW", "CW", "CW", ""},
      {"RTTY", digital, "599", 7, "RY", "RTTY", "RTTY", ""},
      {"PSK31", digital, "599", 0, "DG", "DIGI", "PSK", "PSK31"},
      {"PSK", digital, "599", 0, "DG", "DIGI", "PSK", ""},
      {"PSK2K", digital, "599", 0, "DG", "DIGI", "PSK2K", ""},
      {"BPSK6", digital, "59", 0, "DG", "DIGI", "PSK", "BPSK6"},
      {"FT8", digital, "59", 0, "DG", "DIGI", "FT8", ""},
      {"FT4", digital, "59", 0, "DG", "DIGI", "MFSK", "FT4"},
      {"Q65", digital, "59", 0, "DG", "DIGI", "MFSK", "Q65"},
      {"JT65", digital, "59", 0, "DG", "DIGI", "JT65", ""},
      {"SSTV", image, "59", 8, "DG", "DIGI", "SSTV", ""},
      {"ATV", image, "59", 9, "DG", "DIGI", "ATV", ""},
      {"FOO", digital, "59", 0, "DG", "DIGI", "", ""},
      {"", digital, "59", 0, "DG", "DIGI", "", ""},
      {"BPSK", digital, "59", 0, "DG", "DIGI", "", ""},
  };
  for (const auto& c : cases) {
    const Mode& mode = mode_of(c.logged);
    EXPECT_EQ(mode.mode_class, c.mode_class) << c.logged;
    EXPECT_EQ(usual_report(mode), c.usual_report) << c.logged;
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
