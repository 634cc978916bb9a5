// The station's news and panel rows in both languages, within the header's
// 30 columns and the panel's 29.

#include "contest/editor/station_texts.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/program_version.hpp"

namespace contest {
namespace {

using namespace std::chrono_literals;

constexpr station::Language kSwedish = 1;
constexpr size_t kHeaderColumns = 30;
constexpr size_t kPanelColumns = 29;

TEST(StationTexts, EachNewsLineIsWordedInTheLanguage) {
  const std::string here(platform::kProgramVersion);
  struct Case {
    StationTold told;
    std::string english;
    std::string swedish;
  };
  const std::vector<Case> cases = {
      {OtherVersion{"B", "0.9"}, "B runs ZEPRAN 0.9, here " + here,
       "B kör ZEPRAN 0.9, här " + here},
      {JoinRefused{"B", "0.9"}, "Refused: B runs 0.9, here " + here,
       "Nekad: B kör 0.9, här " + here},
      {NewServer{}, "New station server: QSOs sent", "Ny stationsserver: QSO sända"},
      {DeletedThere{"OH1AB", "A"}, "OH1AB was deleted on A", "OH1AB raderades på A"},
      {CorrectedThere{"SM5ABE", "A"}, "SM5ABE corrected on A too", "SM5ABE rättad även på A"},
      {ClockOff{3000ms}, "Clock 3 s ahead of server", "Klockan 3 s före servern"},
      {ClockOff{-20min}, "Clock 20 min behind server", "Klockan 20 min efter servern"},
      {SerialClash{"2m", 2, "B"}, "2m: serial 002 sent by B too", "2m: löpnr 002 sänt även av B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(station_told_text(c.told, station::kEnglish), c.english);
    const std::string swedish = station_told_text(c.told, kSwedish);
    EXPECT_EQ(swedish, platform::cp437::from_utf8(c.swedish));
    EXPECT_LE(swedish.size(), kHeaderColumns) << c.swedish;
  }
}

TEST(StationTexts, ThePanelRowsAreWordedInTheLanguage) {
  using State = StationPanel::State;
  struct Case {
    StationPanel panel;
    std::string english;
    std::string swedish;
  };
  const std::vector<Case> cases = {
      {{State::joined, {{"A", 144}, {"B", 432}}, 3},
       "Station: A 144 B 432 · 3 waiting",
       "Station: A 144 B 432 · 3 väntar"},
      {{State::no_server, {}, 0}, "Station: no server", "Station: ingen server"},
      {{State::refused, {}, 1}, "Station: refused · 1 waiting", "Station: nekad · 1 väntar"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(station_panel_text(c.panel, station::kEnglish),
              platform::cp437::from_utf8(c.english));
    EXPECT_EQ(station_panel_text(c.panel, kSwedish), platform::cp437::from_utf8(c.swedish));
  }
  const AlsoWorked worked{"B", std::chrono::sys_days(std::chrono::year(2026) / 9 / 5) + 14h + 2min};
  EXPECT_EQ(also_worked_text(worked, station::kEnglish), "also worked on B 14.02");
  const std::string swedish = also_worked_text(worked, kSwedish);
  EXPECT_EQ(swedish, platform::cp437::from_utf8("även körd på B 14.02"));
  EXPECT_LE(swedish.size(), kPanelColumns);
}

}  // namespace
}  // namespace contest
