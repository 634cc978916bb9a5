#include "platform/rig/hamlib_rig.hpp"

#include <gtest/gtest.h>

#include <chrono>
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
using testing_support::PrivateRigctld;

// Asks the rig again and again until the reading is what the test waits for;
// the reading itself, when it never comes.
std::optional<RigReading> wait_for(
    Rig& rig, const std::function<bool(const std::optional<RigReading>&)>& done,
    std::chrono::milliseconds patience = 15s) {
  std::optional<RigReading> reading;
  for (auto waited = 0ms; waited < patience; waited += 20ms) {
    reading = rig.reading();
    if (done(reading)) break;
    std::this_thread::sleep_for(20ms);
  }
  return reading;
}

bool absent(const std::optional<RigReading>& reading) {
  return !reading.has_value();
}

class HamlibRigTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateRigctld::installed()) GTEST_SKIP() << "rigctld and rigctl are not installed";
  }
};

TEST_F(HamlibRigTest, ReadsWhatRigctlTunesAndAgainAfterRigctldCameBack) {
  PrivateRigctld rigctld;
  rigctld.start();
  rigctld.tune(144.3e6, "USB");
  HamlibRig rig({2, rigctld.address(), 0});
  const RigReading usb{144.3e6, "USB"};
  EXPECT_EQ(wait_for(rig, [&](const auto& r) { return r == usb; }), usb);
  rigctld.tune(1296.2e6, "CW");
  const RigReading cw{1296.2e6, "CW"};
  EXPECT_EQ(wait_for(rig, [&](const auto& r) { return r == cw; }), cw);

  rigctld.stop();
  EXPECT_EQ(wait_for(rig, absent), std::nullopt);
  rigctld.start();
  rigctld.tune(432.1e6, "FM");
  const RigReading fm{432.1e6, "FM"};
  EXPECT_EQ(wait_for(rig, [&](const auto& r) { return r == fm; }), fm);
}

TEST(HamlibRig, KnowsHamlibsModelNumbers) {
  for (const int model : {1, 2, 3073}) EXPECT_TRUE(HamlibRig::knows_model(model)) << model;
  for (const int model : {0, 99, 99999}) EXPECT_FALSE(HamlibRig::knows_model(model)) << model;
}

TEST_F(HamlibRigTest, APortWhereNothingListensReadsAsNoRig) {
  HamlibRig rig({2, "127.0.0.1:" + std::to_string(testing_support::free_port()), 0});
  // Reading after reading, for longer than one attempt to open it takes.
  EXPECT_EQ(wait_for(
                rig, [](const auto& r) { return r.has_value(); }, 3s),
            std::nullopt);
}

TEST_F(HamlibRigTest, ARigThatAnswersGarbageOrHangsReadsAsNoRigAndLetsTheProgramEnd) {
  using Kind = testing_support::FakeServer::Kind;
  for (const Kind kind : {Kind::garbage, Kind::silent}) {
    SCOPED_TRACE(kind == Kind::garbage ? "garbage" : "silence");
    testing_support::FakeServer server(kind);
    {
      HamlibRig rig({2, server.address(), 0});
      EXPECT_EQ(wait_for(
                    rig, [](const auto& r) { return r.has_value(); }, 3s),
                std::nullopt);
    }
  }
}

// The editor on the scripted machine, but with the rig through Hamlib.
TEST_F(HamlibRigTest, TheEditorFollowsTheRigAndRunsOnWhenRigctldIsKilled) {
  PrivateRigctld rigctld;
  rigctld.start();
  rigctld.tune(432.1e6, "CW");
  HamlibRig rig({2, rigctld.address(), 0});
  const RigReading cw{432.1e6, "CW"};
  ASSERT_EQ(wait_for(rig, [&](const auto& r) { return r == cw; }), cw);

  testing_support::ScriptedMachine machine;
  Devices devices = machine.devices();
  tui::Ui ui(Devices{devices.screen, devices.keyboard, devices.speaker, devices.display,
                     devices.files, devices.file_system, devices.printer, devices.graphics, rig,
                     devices.rotator, devices.network, devices.clock});
  tui::reset_window_stack(ui);
  std::string panel_before_kill, band_before_kill, mode_before_kill;
  const auto text = [&machine](int row, int first, int last) {
    std::string t = machine.text(row, first, last);
    return t.erase(t.find_last_not_of(' ') + 1);
  };
  machine.keyboard.type("<Enter>sm5abc<Enter>");
  machine.keyboard.pause([&] {
    panel_before_kill = text(5, 48, 78);
    band_before_kill = text(8, 25, 32);
    mode_before_kill = text(14, 29, 35);
    rigctld.stop();
    wait_for(rig, absent);
  });
  machine.keyboard.type("1230<Enter>59<Enter>59<Enter>jo89<Enter><Enter>");
  EXPECT_TRUE(testing_support::waits_for_key([&] { contest::edit_qso_log(ui, 2); }));

  EXPECT_EQ(panel_before_kill, " Rig 432.100 MHz CW");
  EXPECT_EQ(band_before_kill, "432");
  EXPECT_EQ(mode_before_kill, "CW");
  EXPECT_EQ(text(5, 48, 78), " no rig");
  const auto records =
      contest::records_in(contest::on_disk(machine.files.path_of(contest::kLogName)).value_or(""));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].band_mhz, 432);
  EXPECT_EQ(records[0].mode, "CW");
  EXPECT_EQ(records[0].call_sign, "SM5ABC");
}

}  // namespace
}  // namespace platform
