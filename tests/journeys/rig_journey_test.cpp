// The real program in a real terminal with a rig: rigctld of Hamlib's dummy
// rig tunes the QSO editor's band and mode, and its loss leaves the editor
// running.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contest/log/qso_record.hpp"
#include "contest/log/qso_test_records.hpp"
#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/file_bytes.hpp"
#include "support/private_rigctld.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"

namespace journeys {
namespace {

using testing_support::PrivateRigctld;
using testing_support::trimmed;

class RigJourney : public JourneyTest {
 protected:
  void SetUp() override {
    if (!PrivateRigctld::installed()) GTEST_SKIP() << "rigctld and rigctl are not installed";
    suggestions_off();  // the fields typed one by one
    {
      std::ofstream out(session.work_dir() / "ZEPRAN.CNF", std::ios::binary);
      out << testing_support::config_image(
          {"", "", "", "JO89", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
    }
    // SM5ABC worked on 432 MHz already.
    std::ofstream(session.work_dir() / "QTHREC.REC", std::ios::binary)
        << contest::log_of({{432, "SM5ABC", 9.05, "59    ", "59    ", "KP20", "SSB", ""}});
  }
  void TearDown() override {
    if (session_started) JourneyTest::TearDown();
  }

  // Into the VHF editor, keeping the old log.
  void open_editor(const std::vector<std::string>& arguments) {
    session_started = true;
    ASSERT_NO_FATAL_FAILURE(open_vhf_editor(session, arguments));
    ASSERT_TRUE(session.wait_for("( Y or N )"));
    session.press({"n"});
  }

  ::testing::AssertionResult panel_reads(int row, const std::string& text) {
    return session.wait_until(
        "panel row " + std::to_string(row) + " \"" + text + "\"",
        [&](const Screen& s) { return trimmed(s.text(row, 48, 78)) == text; });
  }

  ::testing::AssertionResult band_and_mode(const std::string& band, const std::string& mode) {
    return session.wait_until("band " + band + " and mode " + mode, [&](const Screen& s) {
      return trimmed(s.text(8, 25, 32)) == band && trimmed(s.text(14, 29, 35)) == mode;
    });
  }

  std::vector<contest::QsoRecord> log_records() const {
    return contest::records_in(file("QTHREC.REC"));
  }

  PrivateRigctld rigctld;
  bool session_started = false;
};

TEST_F(RigJourney, BandAndModeFollowTheRigAndTheEditorRunsOnWithoutIt) {
  rigctld.start();
  rigctld.tune(432.2e6, "USB");
  open_editor({"--rig", "2", "--rig-port", rigctld.address()});
  ASSERT_TRUE(panel_reads(5, " Rig 432.200 MHz USB"));
  ASSERT_TRUE(band_and_mode("432", "SSB"));
  EXPECT_EQ(file("ZEPRAN.RIG"), "model 2\r\nport " + rigctld.address() + "\r\nspeed 0\r\n");
  EXPECT_EQ(testing_support::file_bytes(session.home_dir() / ".config/zepran/ZEPRAN.RIG"),
            file("ZEPRAN.RIG"));

  // Retuned while the editor waits in the band field.
  rigctld.tune(144.3e6, "CW");
  ASSERT_TRUE(panel_reads(5, " Rig 144.300 MHz CW"));
  ASSERT_TRUE(band_and_mode("144", "CW"));
  rigctld.tune(432.2e6, "USB");
  ASSERT_TRUE(band_and_mode("432", "SSB"));

  // A call worked on the band is a dupe before anything is stored; a typed
  // locator gives the way to point the antenna.
  session.press({"Enter"});
  session.type("sm5abc");
  session.press({"Enter"});
  ASSERT_TRUE(panel_reads(10, " Dupe 09.05 on 432 MHz"));
  session.type("1230");
  session.press({"Enter"});
  session.type("59");
  session.press({"Enter"});
  session.type("57");
  session.press({"Enter"});
  session.type("fn20");
  session.press({"Enter"});
  ASSERT_TRUE(panel_reads(7, " Distance 6345 km, 295 deg"));

  // The rig goes away: the editor says so and takes the last keys all the same.
  rigctld.stop();
  ASSERT_TRUE(panel_reads(5, " no rig"));
  session.press({"Enter"});
  ASSERT_TRUE(panel_reads(12, " QSOs      2"));
  const auto records = log_records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1],
            contest::stored({432, "SM5ABC", 12.3, "59    ", "57    ", "FN20", "SSB", ""}));

  // It is tried again quietly and comes back.
  rigctld.start();
  rigctld.tune(1296.1e6, "FM");
  ASSERT_TRUE(panel_reads(5, " Rig 1296.100 MHz FM"));
  ASSERT_TRUE(band_and_mode("1296", "FM"));
}

// The station's rig of the user's settings, as a new contest's log folder starts.
TEST_F(RigJourney, TheRigRememberedForTheUserIsReadAtTheNextStart) {
  rigctld.start();
  rigctld.tune(50.3e6, "USB");
  {
    const auto settings = session.home_dir() / ".config" / "zepran";
    std::filesystem::create_directories(settings);
    std::ofstream out(settings / "ZEPRAN.RIG", std::ios::binary);
    out << "model 2\r\nport " << rigctld.address() << "\r\nspeed 0\r\n";
  }
  open_editor({});
  ASSERT_TRUE(panel_reads(5, " Rig 50.300 MHz USB"));
  ASSERT_TRUE(band_and_mode("50", "SSB"));
  rigctld.stop();
  ASSERT_TRUE(panel_reads(5, " no rig"));
  // The rig as it was, and keys taken as ever.
  ASSERT_TRUE(band_and_mode("50", "SSB"));
  session.press({"Enter"});
  session.type("oh2xy");
  session.press({"Enter"});
  ASSERT_TRUE(panel_reads(10, " New call"));
}

TEST(RigPortJourney, TheProgramsOwnTerminalIsRefusedAsTheRigsPort) {
  TmuxSession session;
  session.start(ZEPRAN_BINARY, {"--rig", "2", "--rig-port", "/dev/tty"});
  EXPECT_EQ(session.wait_for_exit(), "exited 1");
  EXPECT_EQ(session.program_errors(),
            "zepran: --rig-port /dev/tty is the terminal zepran runs on; the rig needs a port of "
            "its own\n");
  EXPECT_FALSE(std::filesystem::exists(session.work_dir() / "ZEPRAN.RIG")) << "not remembered";
}

}  // namespace
}  // namespace journeys
