// The operating aids of a position joined to a station, on the scripted
// machine: A runs the editor, B is another position's log on the same bucket,
// and the panel counts the whole station in station order.

#include "contest/editor/station_aids.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "contest/editor/qso_editor.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/station_log/scripted_position.hpp"
#include "geodesy/contest_distance.hpp"
#include "geodesy/locator.hpp"
#include "support/fresh_directory.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using namespace std::chrono;
using testing_support::trimmed;

constexpr const char* kHome = "JO89SJ";

QsoRecord qso(const char* call, uint16_t band, double time, const char* locator) {
  return stored({band, call, time, "59001 ", "59001 ", locator, "CW", ""});
}

int points_to(const char* locator) {
  return geo::contest_distance_km(geo::check_locator(kHome).centre,
                                  geo::check_locator(locator).centre);
}

// A's editor on the scripted machine, B's log beside it; B's steps run
// between A's keys, each followed by B's looks at the station.
struct StationAidsRun {
  StationAidsRun() : ui(machine.devices()) {
    machine.clock.set(sys_days{2026y / 9 / 5} + 10h);
    tui::reset_window_stack(ui);
    EXPECT_TRUE(a.open());
    sources.station = &a;
  }

  void b_does(const std::function<void(ScriptedPosition&)>& step) {
    machine.keyboard.pause([this, step] {
      step(b);
      for (int look = 0; look < 3; ++look) b.look();
    });
  }
  // Until A's keys run out.
  void run() {
    testing_support::waits_for_key([&] { edit_qso_log(ui, {2, false}, kHome, &sources); });
    for (int look = 0; look < 3; ++look) b.look();
  }
  std::string line(int row) const { return trimmed(machine.text(row, 48, 78)); }
  std::vector<std::string> totals() const { return {line(12), line(13), line(14)}; }

  platform::ScriptedBucket bucket;
  testing_support::ScriptedMachine machine;
  tui::Ui ui;
  platform::ScriptedStationLink link{bucket};
  StationLog a{machine.files, machine.file_system, link, "A"};
  EditorSources sources;
  testing_support::TemporaryFolder b_folder{"zepran-station-aids-"};
  ScriptedPosition b{bucket, "B", b_folder.path()};
};

// The panel's three rows of totals.
std::vector<std::string> totals_rows(int qsos, int squares, int points) {
  return {" QSOs      " + std::to_string(qsos), " Squares   " + std::to_string(squares),
          " Points    " + std::to_string(points)};
}

// A works SM5ABC at 10.00 from KP20LE's opposite end, JO89SJ (1 point); B
// works it at 10.05 in KP20LE, and OH2XY on 432 MHz there. Of the dupe the
// first in station order counts, on both positions alike; the other scores
// nothing.
TEST(StationAids, ThePanelCountsTheWholeStationAndADupeOnceByStationOrder) {
  const int far = points_to("KP20LE");
  const struct {
    const char* name;
    std::function<void(StationAidsRun&)> then;
    int qsos, squares, points;
    const char* leafed;  // the dupe line of A's own QSO leafed to; nothing without one
  } cases[] = {
      {"a dupe across positions: A's counts", [](StationAidsRun&) {}, 3, 2, 1 + far,
       " Dupe 10.05 on 144 MHz"},
      {"A's deleted: B's counts",
       [](StationAidsRun& t) { t.machine.keyboard.type("<Up><Up><F9>y"); }, 2, 1, 2 * far, nullptr},
      {"B's moved before A's: B's counts",
       [](StationAidsRun& t) {
         t.b_does([](ScriptedPosition& b) { b.correct(0, qso("SM5ABC", 144, 9.55, "KP20LE")); });
       },
       3, 1, 2 * far, " Dupe 09.55 on 144 MHz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool leaf : {false, true}) {
      if (leaf && c.leafed == nullptr) continue;
      StationAidsRun t;
      t.machine.keyboard.type("<Enter>sm5abc<Enter>59001<Enter>jo89sj<Enter>");
      t.b_does([](ScriptedPosition& b) {
        b.store(qso("SM5ABC", 144, 10.05, "KP20LE"));
        b.store(qso("OH2XY", 432, 10.10, "KP20LE"));
      });
      c.then(t);
      if (leaf) t.machine.keyboard.type("<Up><Up>");
      t.run();
      if (leaf) {
        EXPECT_EQ(t.machine.text(9, 25, 30), "SM5ABC");
        EXPECT_EQ(t.line(10), c.leafed);
        continue;
      }
      EXPECT_EQ(t.totals(), totals_rows(c.qsos, c.squares, c.points));
      const LogTotals on_b =
          station_aids_index(t.b.station().qsos(), geo::locator_centre(kHome)).index.totals();
      EXPECT_EQ(totals_rows(on_b.qsos, on_b.squares, static_cast<int>(on_b.points.value_or(-1))),
                totals_rows(c.qsos, c.squares, c.points))
          << "B counts the same";
      EXPECT_EQ(records_in(t.machine.read_file(kLogName)).size(), c.qsos == 3 ? 1u : 0u)
          << "A's log holds its own QSOs only";
    }
  }
}

// The map counts the station's squares: shown once with A's QSO alone, it
// shows B's as they come.
TEST(StationAids, TheMapShowsTheStationsSquaresAsTheOtherPositionsLogThem) {
  StationAidsRun t;
  t.machine.keyboard.type("<Enter>sm5abc<Enter>59001<Enter>jo89sj<Enter><Alt-M><Esc>");
  t.b_does([](ScriptedPosition& b) { b.store(qso("OH2XY", 432, 10.10, "KP20LE")); });
  t.machine.keyboard.type("<Alt-M><Tab>");
  t.run();
  EXPECT_EQ(t.machine.row(25).substr(0, 7), "Q 70cm ");
  EXPECT_NE(t.machine.row(23).find("OH2XY"), std::string::npos) << t.machine.row(23);
  EXPECT_NE(t.machine.row(23).find("KP20"), std::string::npos) << t.machine.row(23);
}

}  // namespace
}  // namespace contest
