// Serials across the station on a nats-server of the test's own: two
// positions on one band storing at the same moment, each with the serial it
// was offered, never send one serial.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "contest/log/report_fields.hpp"
#include "contest/station_log/scripted_position.hpp"
#include "contest/station_log/station_records.hpp"
#include "platform/nats/nats_link.hpp"
#include "support/fresh_directory.hpp"
#include "support/private_nats_server.hpp"

namespace contest {
namespace {

using namespace std::chrono_literals;

// Both positions look until `done` holds; false when it does not within a while.
bool look_until(ScriptedPosition& a, ScriptedPosition& b, const std::function<bool()>& done) {
  for (const auto deadline = std::chrono::steady_clock::now() + 20s;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(2ms)) {
    a.look();
    b.look();
    if (done()) return true;
  }
  return false;
}

TEST(SerialsOnAServer, TwoPositionsOnOneBandStoringAtOnceNeverSendOneSerial) {
  if (!testing_support::PrivateNatsServer::installed()) GTEST_SKIP() << "no nats-server";
  testing_support::PrivateNatsServer server;
  server.start();
  testing_support::TemporaryFolder folder_a("zepran-station-"), folder_b("zepran-station-");
  const auto link = [&server](const char* name) {
    return [&server, name] {
      return std::make_unique<platform::NatsLink>(server.url(), "ZEPRAN_T_20260905_SERIALS", name);
    };
  };
  ScriptedPosition a(link("A"), "A", folder_a.path());
  ScriptedPosition b(link("B"), "B", folder_b.path());
  ASSERT_TRUE(look_until(a, b, [&] { return a.station().online() && b.station().online(); }));

  constexpr int kRounds = 25;
  for (int round = 0; round < kRounds; ++round) {
    // The operators type while the station claims their next serials.
    ASSERT_TRUE(look_until(a, b, [&] {
      a.be_on(144);
      b.be_on(144);
      return a.station().serial_for(144, 1).claimed && b.station().serial_for(144, 1).claimed;
    })) << round;
    const int on_a = a.station().serial_for(144, 1).serial;
    const int on_b = b.station().serial_for(144, 1).serial;
    EXPECT_NE(on_a, on_b);
    a.store(record_sending(144, "SM5A" + std::to_string(round), "59" + serial_text(on_a)));
    b.store(record_sending(144, "OH1B" + std::to_string(round), "59" + serial_text(on_b)));
  }
  ASSERT_TRUE(look_until(a, b, [&] {
    return a.station().settled() && b.station().settled() &&
           a.station().qsos().live_count() == 2 * kRounds &&
           b.station().qsos().live_count() == 2 * kRounds;
  }));
  std::set<int> serials;
  std::string sent;  // in station order, for the message
  for (const StationEntry* entry : a.station().qsos().in_order()) {
    serials.insert(sent_serial(*entry)->serial);
    sent += " " + entry->origin + std::to_string(sent_serial(*entry)->serial);
  }
  EXPECT_EQ(serials.size(), 2u * kRounds) << sent;
  EXPECT_EQ(*serials.rbegin(), 2 * kRounds);  // and none left out
}

}  // namespace
}  // namespace contest
