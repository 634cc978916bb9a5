#include "platform/rig/hamlib_rotator.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "contest/editor/qso_editor.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "support/fake_server.hpp"
#include "support/private_rigctld.hpp"
#include "support/scripted_machine.hpp"
#include "tui/window_stack.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing_support::FakeServer;
using testing_support::PrivateRotctld;

using Reading = std::optional<RotatorReading>;

// Asks again and again until the reading is what the test waits for; the
// last reading, when it never comes.
Reading wait_for(Rotator& rotator, const std::function<bool(const Reading&)>& done,
                 std::chrono::milliseconds patience = 30s) {
  Reading reading;
  for (auto waited = 0ms; waited < patience; waited += 20ms) {
    reading = rotator.reading();
    if (done(reading)) break;
    std::this_thread::sleep_for(20ms);
  }
  return reading;
}

// Asks until the value is within 0.5 of the one waited for.
bool wait_for_value(const std::function<std::optional<double>()>& read, double value) {
  for (auto waited = 0ms; waited < 30s; waited += 100ms) {
    if (const auto now = read(); now && std::fabs(*now - value) <= 0.5) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// The angle between two azimuths, as the antenna sees them.
double apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

class HamlibRotatorTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateRotctld::installed()) GTEST_SKIP() << "rotctld and rotctl are not installed";
  }
};

TEST(HamlibRotator, KnowsHamlibsModelNumbers) {
  for (const int model : {1, 2, 202}) EXPECT_TRUE(HamlibRotator::knows_model(model)) << model;
  for (const int model : {0, 99, 99999}) EXPECT_FALSE(HamlibRotator::knows_model(model)) << model;
}

// The dummy rotator turns a few degrees a second: the turn is watched on its way.
TEST_F(HamlibRotatorTest, ATurnIsWatchedOnItsWayAndEndsAtTheTarget) {
  PrivateRotctld rotctld;
  rotctld.start();
  HamlibRotator rotator({2, rotctld.address(), 0});
  ASSERT_TRUE(wait_for(rotator, [](const Reading& r) { return r.has_value(); }));
  EXPECT_NEAR(rotator.reading()->azimuth_deg, 0, 0.01);
  rotator.turn_to(20);
  const Reading on_its_way = wait_for(rotator, [](const Reading& r) {
    return r && r->target_deg && r->azimuth_deg > 1 && r->azimuth_deg < 19;
  });
  ASSERT_TRUE(on_its_way && on_its_way->target_deg);
  EXPECT_EQ(*on_its_way->target_deg, 20);
  const Reading there = wait_for(rotator, [](const Reading& r) { return r && !r->target_deg; });
  ASSERT_TRUE(there);
  EXPECT_LE(apart(there->azimuth_deg, 20), 0.5);
  const auto read_by_rotctl = rotctld.azimuth();
  ASSERT_TRUE(read_by_rotctl);
  EXPECT_LE(apart(*read_by_rotctl, 20), 0.5);

  // 350 is reached the short way, through north: -10 in the dummy's range
  // from -180 to 450.
  rotator.turn_to(350);
  const Reading turned = wait_for(rotator, [](const Reading& r) {
    return r && !r->target_deg && apart(r->azimuth_deg, 350) <= 0.5;
  });
  ASSERT_TRUE(turned);
  EXPECT_NEAR(turned->azimuth_deg, -10, 0.5);
}

// Watches the rotator for a while: whether it ever showed a turn under way or moved.
struct Watched {
  bool turning = false;
  double farthest = 0;  // from where it stood
};

Watched watch(Rotator& rotator, double from, std::chrono::milliseconds how_long) {
  Watched seen;
  for (auto waited = 0ms; waited < how_long; waited += 50ms) {
    if (const Reading r = rotator.reading()) {
      seen.turning = seen.turning || r->target_deg.has_value();
      seen.farthest = std::max(seen.farthest, apart(r->azimuth_deg, from));
    }
    std::this_thread::sleep_for(50ms);
  }
  return seen;
}

TEST_F(HamlibRotatorTest, ATargetOutsideTheRangeIsNeitherSentNorShownAsATurn) {
  PrivateRotctld rotctld("min_az=0,max_az=180");
  rotctld.start();
  HamlibRotator rotator({2, rotctld.address(), 0});
  ASSERT_TRUE(wait_for(rotator, [](const Reading& r) { return r.has_value(); }));
  rotator.turn_to(270);  // neither 270 nor -90 nor 630 is in 0 to 180
  const Watched seen = watch(rotator, 0, 1500ms);
  EXPECT_FALSE(seen.turning);
  EXPECT_LT(seen.farthest, 0.05);
  rotator.turn_to(90);  // a target in range still turns it
  EXPECT_TRUE(wait_for(rotator, [](const Reading& r) { return r && r->target_deg == 90; }));
}

TEST_F(HamlibRotatorTest, ATurnKeepsTheElevationAndANegativeAzimuthIsTakenRoundTheCircle) {
  PrivateRotctld rotctld;
  rotctld.start();
  rotctld.turn(0, 30);
  ASSERT_TRUE(wait_for_value([&] { return rotctld.elevation(); }, 30));
  HamlibRotator rotator({2, rotctld.address(), 0});
  ASSERT_TRUE(wait_for(rotator, [](const Reading& r) { return r.has_value(); }));
  rotator.turn_to(-10);
  const Reading turning = wait_for(rotator, [](const Reading& r) { return r && r->target_deg; });
  ASSERT_TRUE(turning && turning->target_deg);
  EXPECT_EQ(*turning->target_deg, 350) << "shown as the compass reads it";
  const Reading there = wait_for(rotator, [](const Reading& r) { return r && !r->target_deg; });
  ASSERT_TRUE(there);
  EXPECT_LE(apart(there->azimuth_deg, 350), 0.5);
  const auto elevation = rotctld.elevation();
  ASSERT_TRUE(elevation);
  EXPECT_NEAR(*elevation, 30, 0.5) << "the elevation it stood at";
}

// Arrival is judged round the circle: -0.1 is 359.9, at once, not after the
// five seconds of standstill that end a turn that never arrives.
TEST_F(HamlibRotatorTest, ATurnAcrossNorthEndsWhenTheAntennaArrives) {
  PrivateRotctld rotctld;
  rotctld.start();
  rotctld.turn(-2, 0);
  ASSERT_TRUE(wait_for_value([&] { return rotctld.azimuth(); }, -2));
  HamlibRotator rotator({2, rotctld.address(), 0});
  ASSERT_TRUE(wait_for(rotator, [](const Reading& r) { return r.has_value(); }));
  rotator.turn_to(0.2);
  ASSERT_TRUE(wait_for(rotator, [](const Reading& r) { return r && r->target_deg; }));
  const Reading there =
      wait_for(rotator, [](const Reading& r) { return r && apart(r->azimuth_deg, 0.2) <= 0.5; });
  ASSERT_TRUE(there);
  const auto arrived = std::chrono::steady_clock::now();
  const Reading ended = wait_for(rotator, [](const Reading& r) { return r && !r->target_deg; });
  ASSERT_TRUE(ended && !ended->target_deg);
  // A few readings at most, far short of the standstill's five seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - arrived, 4s);
}

TEST_F(HamlibRotatorTest, RotctldKilledMidTurnReadsAsNoRotatorUntilItIsBack) {
  PrivateRotctld rotctld;
  rotctld.start();
  HamlibRotator rotator({2, rotctld.address(), 0});
  ASSERT_TRUE(wait_for(rotator, [](const Reading& r) { return r.has_value(); }));
  rotator.turn_to(90);
  ASSERT_TRUE(wait_for(rotator, [](const Reading& r) { return r && r->azimuth_deg > 3; }));
  rotctld.stop();
  EXPECT_EQ(wait_for(
                rotator, [](const Reading& r) { return !r; }, 10s),
            std::nullopt);
  // A turn asked for meanwhile goes nowhere and holds nothing up.
  rotator.turn_to(180);
  rotctld.start();
  const Reading back = wait_for(rotator, [](const Reading& r) { return r.has_value(); });
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->target_deg);
}

TEST_F(HamlibRotatorTest, AServerThatIsSilentAnswersGarbageOrIsSlowNeverHoldsUpTheProgram) {
  PrivateRotctld rotctld;
  rotctld.start();
  const struct {
    const char* name;
    FakeServer::Kind kind;
    std::chrono::milliseconds delay;
  } cases[] = {
      {"garbage", FakeServer::Kind::garbage, 0ms},
      {"silent", FakeServer::Kind::silent, 0ms},
      {"each answer a second late", FakeServer::Kind::slow, 1000ms},
      // Hamlib alone read this as the antenna north.
      {"its position garbled", FakeServer::Kind::garbled_position, 0ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeServer server(c.kind, rotctld.port(), c.delay);
    const auto started = std::chrono::steady_clock::now();
    {
      HamlibRotator rotator({2, server.address(), 0});
      rotator.turn_to(120);
      EXPECT_EQ(wait_for(
                    rotator, [](const Reading& r) { return r.has_value(); }, 3s),
                std::nullopt);
      rotator.turn_to(240);
    }
    // Ending waits for a call in progress a moment, never for the server.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  }
  // Answers a little late are answers.
  FakeServer late(FakeServer::Kind::slow, rotctld.port(), 100ms);
  HamlibRotator rotator({2, late.address(), 0});
  EXPECT_TRUE(wait_for(
      rotator, [](const Reading& r) { return r.has_value(); }, 10s));
}

// The editor on the scripted machine with the rotator through Hamlib: F7
// turns the antenna to the path shown, and the panel watches it turn.
TEST_F(HamlibRotatorTest, TheEditorTurnsTheAntennaAndShowsItOnItsWay) {
  PrivateRotctld rotctld;
  rotctld.start();
  HamlibRotator rotator({2, rotctld.address(), 0});
  ASSERT_TRUE(wait_for(rotator, [](const Reading& r) { return r.has_value(); }));

  testing_support::ScriptedMachine machine;
  tui::Ui ui(machine.devices({.rotator = &rotator}));
  tui::reset_window_stack(ui);
  const auto panel = [&machine] {
    std::string t = machine.text(6, 48, 78);
    return t.erase(t.find_last_not_of(' ') + 1);
  };
  std::string turning, arrived;
  // JO89 to JO99: 89 degrees.
  machine.keyboard.type("<Enter>sm5abc<Enter>1230<Enter>59<Enter>59<Enter>jo99<Enter><F7>");
  machine.keyboard.pause(
      [&] { wait_for(rotator, [](const Reading& r) { return r && r->target_deg; }); });
  machine.keyboard.type("s");
  machine.keyboard.pause([&] { turning = panel(); });
  machine.keyboard.type("<Enter>");
  EXPECT_TRUE(testing_support::waits_for_key([&] {
    contest::edit_qso_log(ui, {2, false}, "JO89");
  }));
  EXPECT_TRUE(turning.starts_with(" Antenna ")) << turning;
  EXPECT_TRUE(turning.ends_with(", turning to 89°")) << turning;
  const auto records =
      contest::records_in(contest::on_disk(machine.files.path_of(contest::kLogName)).value_or(""));
  EXPECT_EQ(records.size(), 1u);
}

}  // namespace
}  // namespace platform
