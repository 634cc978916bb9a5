#include "platform/network/udp_sender.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "contest/editor/packet_checks.hpp"
#include "contest/editor/qso_editor.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/log/side_file.hpp"
#include "support/packet_xml.hpp"
#include "support/scripted_machine.hpp"
#include "support/udp_listener.hpp"
#include "tui/window_stack.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing_support::UdpListener;

// Waits until the count reaches at least `least`; the count then.
unsigned long failures_reaching(const UdpSender& sender, unsigned long least) {
  for (auto waited = 0ms; waited < 10s && sender.failures() < least; waited += 10ms) {
    std::this_thread::sleep_for(10ms);
  }
  return sender.failures();
}

TEST(UdpSender, DatagramsArriveInTheOrderSent) {
  UdpListener listener;
  UdpSender sender("127.0.0.1", std::to_string(listener.port()));
  EXPECT_TRUE(sender.sends());
  for (const char* text : {"one", "two", "<three/>"}) sender.send(text);
  for (const char* text : {"one", "two", "<three/>"}) EXPECT_EQ(listener.receive(5s), text);
  EXPECT_EQ(listener.receive(100ms), std::nullopt);
  EXPECT_EQ(sender.failures(), 0u);
}

TEST(UdpSender, ABroadcastAddressIsAllowed) {
  UdpListener listener("127.255.255.255");
  UdpSender sender("127.255.255.255", std::to_string(listener.port()));
  sender.send("to all");
  EXPECT_EQ(listener.receive(5s), "to all");
  EXPECT_EQ(sender.failures(), 0u);
}

TEST(UdpSender, NothingListeningOrANameThatDoesNotResolveIsCountedNeverReported) {
  int free = 0;
  {
    UdpListener gone;
    free = gone.port();
  }
  // Each datagram to a port nothing listens on is refused: each counts, also
  // the last, whose refusal no later send brings back.
  for (const int sent : {1, 2, 500}) {
    UdpSender refused("127.0.0.1", std::to_string(free));
    for (int n = 0; n < sent; ++n) refused.send("lost");
    EXPECT_EQ(failures_reaching(refused, static_cast<unsigned long>(sent)),
              static_cast<unsigned long>(sent));
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(refused.failures(), static_cast<unsigned long>(sent)) << "none counted twice";
  }

  UdpSender nowhere("no-such-host.invalid", "12060");
  nowhere.send("lost");
  nowhere.send("lost");
  EXPECT_EQ(failures_reaching(nowhere, 2), 2u);
}

// The QSO editor on the scripted machine with the network through UDP.
struct EditorOnTheNetwork {
  EditorOnTheNetwork(DatagramSender& sender, const std::string& keys)
      : ui(machine.devices({.network = &sender})) {
    tui::reset_window_stack(ui);
    machine.keyboard.type(keys);
    testing_support::waits_for_key([&] {
      contest::edit_qso_log(ui, {2, false}, "JO89", nullptr, {"sm6xyz", "NAC & co"});
    });
  }
  std::vector<contest::QsoRecord> records() const {
    return contest::records_in(machine.read_file(contest::kLogName));
  }

  testing_support::ScriptedMachine machine;
  tui::Ui ui;
};

std::string fields(std::initializer_list<std::string_view> texts) {
  std::string keys;
  for (const auto text : texts) keys += std::string(text) + "<Enter>";
  return keys;
}

const std::string kTwoQsosCorrectedAndDeleted =
    fields({"", "sm5abc", "1230", "59001", "57003", "jo99ab", "ssb"}) +
    fields({"", "oh2xyz", "1235", "599", "579", "kp20le", "cw"}) + "<Up>" +
    fields({"", "oh2xyz/p", "1236", "599", "579", "kp20le", ""}) + "<Up><Up><F9>y";

TEST(UdpSender, TheListenerHearsEachQsoStoredCorrectedAndDeletedOnce) {
  UdpListener listener;
  UdpSender sender("127.0.0.1", std::to_string(listener.port()));
  const EditorOnTheNetwork run(sender, kTwoQsosCorrectedAndDeleted);
  std::vector<testing_support::XmlPacket> packets;
  while (const auto datagram = listener.receive(packets.size() < 4 ? 5s : 300ms)) {
    const auto packet = testing_support::read_xml_packet(*datagram);
    ASSERT_TRUE(packet) << *datagram;
    packets.push_back(*packet);
  }
  ASSERT_EQ(packets.size(), 4u);
  EXPECT_EQ(packets[0].root, "contactinfo");
  EXPECT_EQ(packets[1].root, "contactinfo");
  EXPECT_EQ(packets[2].root, "contactreplace");
  EXPECT_EQ(packets[3].root, "contactdelete");
  const auto records = run.records();
  const auto side = contest::side_entries(run.machine.read_file(contest::kIdentitiesName));
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(side.size(), 1u);
  contest::expect_packet_of(packets[2], records[0], side[0], "SM6XYZ", "NAC & co",
                            {{"snt", "599"}, {"rcv", "579"}, {"oldcall", "OH2XYZ"}});
  EXPECT_EQ(packets[1]["ID"], side[0].id);
  EXPECT_EQ(packets[3]["ID"], packets[0]["ID"]);
  EXPECT_EQ(packets[3]["call"], "SM5ABC");
  EXPECT_NE(packets[0]["ID"], side[0].id);
}

TEST(UdpSender, WithNothingListeningOrNoSuchHostTheLogIsAsWithoutTheNetwork) {
  NoSender none;
  const EditorOnTheNetwork alone(none, kTwoQsosCorrectedAndDeleted);
  int free = 0;
  {
    UdpListener gone;
    free = gone.port();
  }
  for (const char* host : {"127.0.0.1", "no-such-host.invalid"}) {
    SCOPED_TRACE(host);
    UdpSender sender(host, std::to_string(free));
    const EditorOnTheNetwork run(sender, kTwoQsosCorrectedAndDeleted);
    EXPECT_EQ(run.records(), alone.records());
    EXPECT_EQ(run.machine.read_file(contest::kLogName), alone.machine.read_file(contest::kLogName));
    EXPECT_GE(failures_reaching(sender, 1), 1u);
  }
}

}  // namespace
}  // namespace platform
