// The real program in a real terminal with the station around it: rotctld of
// Hamlib's dummy rotator turned by F7, rigctld of the dummy rig, and a UDP
// listener that hears the log.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "contest/log/qso_identities.hpp"
#include "contest/log/side_file.hpp"
#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/packet_xml.hpp"
#include "support/private_rigctld.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"
#include "support/udp_listener.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;
using testing_support::PrivateRigctld;
using testing_support::PrivateRotctld;
using testing_support::trimmed;
using testing_support::UdpListener;
using testing_support::XmlPacket;

class StationJourney : public JourneyTest {
 protected:
  void SetUp() override {
    if (!PrivateRotctld::installed() || !PrivateRigctld::installed()) {
      GTEST_SKIP() << "Hamlib's daemons and clients are not installed";
    }
    suggestions_off();  // the fields typed one by one
    std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary)
        << testing_support::config_image({"", "sm6xyz", "", "JO89", "", "", "", "", "", "", "", "",
                                          "62", "14", "1", "4", "0"});
  }
  void TearDown() override {
    if (started) JourneyTest::TearDown();
  }

  void start(const std::vector<std::string>& arguments) {
    started = true;
    session.start(ZEPRAN_BINARY, arguments);
    ASSERT_TRUE(session.wait_for("Welcome"));
    session.press({"Enter"});
    ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
  }

  ::testing::AssertionResult panel_reads(int row, const std::string& text) {
    return session.wait_until(
        "panel row " + std::to_string(row) + " \"" + text + "\"",
        [&](const Screen& s) { return trimmed(s.text(row, 48, 78)) == text; }, 40s);
  }

  // The next contact packet the listener hears, past the rig's.
  std::optional<XmlPacket> next_contact(const UdpListener& listener) {
    while (const auto datagram = listener.receive(10s)) {
      auto packet = testing_support::read_xml_packet(*datagram);
      if (!packet) {
        ADD_FAILURE() << "not a packet: " << *datagram;
        return std::nullopt;
      }
      if (packet->root != "RadioInfo") return packet;
    }
    return std::nullopt;
  }

  // The rig's packets the listener hears until one tells the frequency and
  // the mode given: rigctl sets one after the other, and a reading between
  // them is the rig's true state for a moment, told like any other.
  std::optional<XmlPacket> radio_tuned_to(const UdpListener& listener, std::string_view freq,
                                          std::string_view mode) {
    const auto deadline = std::chrono::steady_clock::now() + 40s;
    std::string heard;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto datagram = listener.receive(1s);
      if (!datagram) continue;
      auto packet = testing_support::read_xml_packet(*datagram);
      if (!packet || packet->root != "RadioInfo") {
        ADD_FAILURE() << "not the rig's packet: " << *datagram;
        return std::nullopt;
      }
      if ((*packet)["Freq"] == freq && (*packet)["Mode"] == mode) return packet;
      heard += " ";
      heard += (*packet)["Freq"].value_or("?") + " " + (*packet)["Mode"].value_or("?") + ";";
    }
    ADD_FAILURE() << "no RadioInfo of " << freq << " " << mode << " within 40 s; heard" << heard;
    return std::nullopt;
  }

  bool started = false;
};

// The angle between two azimuths, 0 to 180.
double apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

// Waits until rotctl reads the azimuth; what it read last.
std::optional<double> rotctl_reads(const PrivateRotctld& rotctld, int azimuth) {
  std::optional<double> read;
  for (auto waited = 0s; waited < 60s; waited += 1s) {
    read = rotctld.azimuth();
    if (read && apart(*read, azimuth) <= 0.5) break;
    std::this_thread::sleep_for(1s);
  }
  return read;
}

TEST_F(StationJourney, F7TurnsRotctldToTheBearingShownAndRotctlReadsWhatThePanelShows) {
  PrivateRotctld rotctld;
  rotctld.start();
  start({"--rot", "2", "--rot-port", rotctld.address()});
  EXPECT_EQ(file("ZEPRAN.ROT"), "model 2\r\nport " + rotctld.address() + "\r\nspeed 0\r\n");

  // The locator path screen: JO89 to JP90.
  session.press({"c", "Enter"});
  ASSERT_TRUE(session.shows(6, 9, " Direction and distance from QTH"));
  enter({"jo89", "jp90"});
  ASSERT_TRUE(session.wait_for(" From JO89 to JP90"));
  const std::string result = session.capture().text(12, 9, 49);
  const size_t deg = result.find(" deg");
  ASSERT_NE(deg, std::string::npos) << result;
  const int path_bearing = std::stoi(result.substr(deg - 3, 3));
  session.press({"F7"});
  const auto after_path = rotctl_reads(rotctld, path_bearing);
  ASSERT_TRUE(after_path);
  EXPECT_LE(apart(*after_path, path_bearing), 0.5) << result;
  escape();
  ASSERT_TRUE(session.wait_for(kMainMenuPrompt));

  // The QSO editor: JO89 to JO99 is 89 degrees.
  session.press({"m", "Enter"});
  ASSERT_TRUE(session.wait_for(kVhfEntry));
  session.press({"v", "Enter"});
  ASSERT_TRUE(panel_reads(6, " Antenna " + std::to_string(path_bearing) + "°"));
  enter({"", "sm5abc", "1230", "59", "59", "jo99"});
  ASSERT_TRUE(panel_reads(7, " Distance 114 km, 89 deg"));
  session.press({"F7"});
  ASSERT_TRUE(session.wait_until("the antenna on its way", [](const Screen& s) {
    return trimmed(s.text(6, 48, 78)).ends_with(", turning to 89°");
  }));
  ASSERT_TRUE(panel_reads(6, " Antenna 89°"));
  const auto read = rotctld.azimuth();
  ASSERT_TRUE(read);
  EXPECT_LE(apart(*read, 89), 0.5);

  // The rotator goes away: the panel says so and the keys go on.
  rotctld.stop();
  ASSERT_TRUE(panel_reads(6, " no rotator"));
  enter({""});
  ASSERT_TRUE(panel_reads(12, " QSOs      1"));
}

TEST_F(StationJourney, TheListenerHearsTheRigAndEachQsoStoredCorrectedAndDeletedWithItsId) {
  PrivateRigctld rigctld;
  rigctld.start();
  rigctld.tune(144.3e6, "USB");
  UdpListener listener;
  const std::string udp = "127.0.0.1:" + std::to_string(listener.port());
  start({"--rig", "2", "--rig-port", rigctld.address(), "--udp", udp});
  EXPECT_EQ(file("ZEPRAN.UDP"), "address " + udp + "\r\n");
  session.press({"m", "Enter"});
  ASSERT_TRUE(session.wait_for(kVhfEntry));
  session.press({"v", "Enter"});
  ASSERT_TRUE(panel_reads(5, " Rig 144.300 MHz USB"));
  const auto radio = radio_tuned_to(listener, "14430000", "USB");
  ASSERT_TRUE(radio);
  EXPECT_EQ((*radio)["RadioNr"], "1");

  rigctld.tune(432.2e6, "CW");
  ASSERT_TRUE(radio_tuned_to(listener, "43220000", "CW"));
  ASSERT_TRUE(panel_reads(5, " Rig 432.200 MHz CW"));

  enter({"", "sm5abc", "1230", "59001", "57003", "jo99", ""});
  const auto stored = next_contact(listener);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->root, "contactinfo");
  EXPECT_EQ((*stored)["call"], "SM5ABC");
  EXPECT_EQ((*stored)["band"], "432");
  EXPECT_EQ((*stored)["rxfreq"], "43220000");
  EXPECT_EQ((*stored)["mycall"], "SM6XYZ");
  EXPECT_EQ((*stored)["sntnr"], "1");
  EXPECT_EQ((*stored)["rcvnr"], "3");

  // Corrected: the call and the time.
  session.press({"Up"});
  ASSERT_TRUE(session.wait_for("QSO number    1"));
  enter({"", "sm5abc/p", "1231", "59001", "57003", "jo99", ""});
  const auto corrected = next_contact(listener);
  ASSERT_TRUE(corrected);
  EXPECT_EQ(corrected->root, "contactreplace");
  EXPECT_EQ((*corrected)["ID"], (*stored)["ID"]);
  EXPECT_EQ((*corrected)["call"], "SM5ABC/P");
  EXPECT_EQ((*corrected)["oldcall"], "SM5ABC");
  EXPECT_EQ((*corrected)["rxfreq"], "43220000");

  session.press({"F9"});
  ASSERT_TRUE(session.wait_for("Sure to delete"));
  session.press({"y"});
  const auto deleted = next_contact(listener);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->root, "contactdelete");
  EXPECT_EQ((*deleted)["ID"], (*stored)["ID"]);
  ASSERT_TRUE(panel_reads(12, " QSOs      0"));
  EXPECT_EQ(file("QTHREC.REC"), "");
  EXPECT_EQ(contest::side_entries(file("QTHREC.QID")).size(), 0u);
}

}  // namespace
}  // namespace journeys
