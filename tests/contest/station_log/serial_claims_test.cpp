// Serials and band holds across the station on a scripted bucket: two
// positions on one band never offered one serial, a hold taken, given up
// and taken over, a claim given back, a serial taken without the server
// marked and its clash told, a claim whose answer was lost.

#include "contest/station_log/serial_claims.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "contest/log/report_fields.hpp"
#include "contest/station_log/scripted_position.hpp"
#include "contest/station_log/station_records.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "platform/scripted/scripted_station_link.hpp"
#include "support/fresh_directory.hpp"

namespace contest {
namespace {

using namespace std::chrono_literals;

}  // namespace

void PrintTo(const SerialChoice& choice, std::ostream* out);
void PrintTo(const SerialChoice& choice, std::ostream* out) {
  *out << choice.serial << (choice.claimed ? " claimed" : " not claimed");
}

namespace {

class SerialClaimsTest : public ScriptedStation {
 protected:
  // The editor's looks with a new QSO on the band: the serial it offers then.
  static SerialChoice offered_after_looks(ScriptedPosition& p, uint16_t band = 144) {
    p.look();
    p.be_on(band);
    p.look();
    return p.station().serial_for(band, 1);
  }
  // The QSO stored with the serial offered, as the editor's suggestion takes it.
  static SerialChoice store_offered(ScriptedPosition& p, std::string call, uint16_t band = 144) {
    const SerialChoice choice = p.station().serial_for(band, 1);
    p.store(record_sending(band, std::move(call), "59" + serial_text(choice.serial)));
    return choice;
  }
  std::string held(const std::string& key) const {
    const auto found = bucket_.values().find(key);
    return found == bucket_.values().end() ? "" : found->second.value;
  }
  // The serials sent on the band by the station's live QSOs, as one position holds them.
  static std::multiset<int> serials_sent(ScriptedPosition& p, uint16_t band = 144) {
    std::multiset<int> serials;
    for (const StationEntry* entry : p.station().qsos().in_order()) {
      if (const auto sent = sent_serial(*entry); sent && sent->band == band) {
        serials.insert(sent->serial);
      }
    }
    return serials;
  }
};

TEST_F(SerialClaimsTest, TwoPositionsOnOneBandAreNeverOfferedOneSerial) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  // Both claim on the revision they saw: B's claim is refused, and it claims the next.
  a.look();
  b.look();
  a.be_on(144);
  b.be_on(144);
  a.look();
  b.look();
  EXPECT_EQ(a.station().serial_for(144, 1), (SerialChoice{1, true}));
  EXPECT_EQ(b.station().serial_for(144, 1), (SerialChoice{2, false}));
  EXPECT_EQ(offered_after_looks(b), (SerialChoice{2, true}));

  for (int round = 0; round < 10; ++round) {
    for (ScriptedPosition* p : {&a, &b}) {
      EXPECT_TRUE(offered_after_looks(*p).claimed);
      store_offered(*p, "SM5A" + std::string(1, static_cast<char>('A' + round)));
    }
  }
  EXPECT_TRUE(settle().empty());
  std::multiset<int> one_to_twenty;
  for (int n = 1; n <= 20; ++n) one_to_twenty.insert(n);
  EXPECT_EQ(serials_sent(a), one_to_twenty);
  EXPECT_EQ(serials_sent(b), one_to_twenty);
}

TEST_F(SerialClaimsTest, AHoldIsGivenUpOnABandChangeAndTakenOverFromAnAbsentHolder) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  offered_after_looks(a);
  EXPECT_EQ(held("band.144"), "ZBAND1 A");
  offered_after_looks(b, 145);  // the same amateur band, held by A, who is present
  EXPECT_EQ(held("band.144"), "ZBAND1 A");
  offered_after_looks(a, 432);
  EXPECT_EQ(held("band.144"), "ZBAND1 -");
  EXPECT_EQ(held("band.420"), "ZBAND1 A");  // 70 cm by its lowest MHz
  offered_after_looks(b);
  EXPECT_EQ(held("band.144"), "ZBAND1 B");

  // A back on 144 while B is present there leaves it B's.
  offered_after_looks(a);
  EXPECT_EQ(held("band.144"), "ZBAND1 B");
  // B silent for over 30 s: A takes the band over.
  a.clock().set(a.clock().now() + 31s);
  offered_after_looks(a);
  EXPECT_EQ(held("band.144"), "ZBAND1 A");
  EXPECT_EQ(held("band.420"), "ZBAND1 -");

  // Started again on another band, A gives up the hold it left behind.
  a.start();
  offered_after_looks(a, 1296);
  EXPECT_EQ(held("band.144"), "ZBAND1 -");
  EXPECT_EQ(held("band.1240"), "ZBAND1 A");
}

TEST_F(SerialClaimsTest, ABandChangeGivesBackAClaimNotTakenUnlessAnotherCameAfterIt) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{1, true}));
  offered_after_looks(a, 432);
  EXPECT_EQ(held("serial.144"), "ZSER1 0 A");
  EXPECT_EQ(offered_after_looks(b), (SerialChoice{1, true}));
  store_offered(b, "SM5ABC");
  EXPECT_EQ(offered_after_looks(b), (SerialChoice{2, true}));
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{3, true}));
  // B's 2 is not the last claim: given back it could be claimed twice.
  offered_after_looks(b, 432);
  EXPECT_EQ(held("serial.144"), "ZSER1 3 A");
}

TEST_F(SerialClaimsTest, SerialsTakenWithoutTheServerAreMarkedAndTheirClashToldWhenItIsBack) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  offered_after_looks(a);
  store_offered(a, "SM5ABC");
  settle();
  bucket_.stop();
  // Without the server both offer the next after what they know, not as their own.
  for (ScriptedPosition* p : {&a, &b}) {
    p->look();
    p->be_on(144);
  }
  EXPECT_EQ(store_offered(a, "OH1AA"), (SerialChoice{2, false}));
  EXPECT_EQ(store_offered(b, "DL1X"), (SerialChoice{2, false}));
  bucket_.start();
  const std::string on_a = "2m: serial 002 sent by B too", on_b = "2m: serial 002 sent by A too";
  std::vector<std::string> told = settle();
  std::ranges::sort(told);
  EXPECT_EQ(told, (std::vector<std::string>{on_b, on_a}));
  // The log holds what was sent; the mark is in QTHREC.NET, and holds at the next start.
  EXPECT_EQ(a.log().read_qso(1)->rst_sent, "59002");
  a.start();
  EXPECT_EQ(settle(), (std::vector<std::string>{on_a}));
  EXPECT_EQ(serials_sent(b), (std::multiset<int>{1, 2, 2}));
  // The next claims come after both.
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{3, true}));
  EXPECT_EQ(offered_after_looks(b), (SerialChoice{4, true}));
}

TEST_F(SerialClaimsTest, AClaimWhoseAnswerWasLostIsThePositionsAllTheSame) {
  ScriptedPosition& a = position("A");
  bucket_.lose_answers(1);
  a.look();
  a.be_on(144);
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{1, true}));
  const uint64_t revision = bucket_.values().at("serial.144").revision;
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{1, true}));
  EXPECT_EQ(held("serial.144"), "ZSER1 1 A");
  EXPECT_EQ(bucket_.values().at("serial.144").revision, revision);  // claimed once
}

TEST_F(SerialClaimsTest, AClaimIsKeptBelowWhatOthersSentAndDroppedWhenItsSerialIsSent) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{1, true}));
  EXPECT_EQ(offered_after_looks(b), (SerialChoice{2, true}));
  store_offered(b, "OH1AA");
  // B sent 2 first: A's 1 is still its own to send.
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{1, true}));
  // A third position types 1 on the band: the claim is lost to it, and A claims the next.
  ScriptedPosition& c = position("C");
  c.look();
  c.store(record_sending(144, "DL1X", "59001"));
  EXPECT_EQ(offered_after_looks(c), (SerialChoice{3, true}));
  settle();
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{4, true}));
}

TEST_F(SerialClaimsTest, AClaimTheServerLostIsNoLongerThePositions) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{1, true}));
  bucket_.stop();
  bucket_.wipe();
  bucket_.start();
  settle();
  EXPECT_EQ(offered_after_looks(a), (SerialChoice{1, true}));
  EXPECT_EQ(held("serial.144"), "ZSER1 1 A");
  EXPECT_EQ(offered_after_looks(b), (SerialChoice{2, true}));
}

// The server's answer to a claim and the bucket's value of it come on
// threads of their own, in either order: whichever comes first makes the
// claim the position's, once.
TEST(SerialClaims, AClaimSeenBeforeItsAnswerIsThePositionsOnce) {
  testing_support::TemporaryFolder folder("zepran-station-");
  platform::ScriptedFileSystem disk;
  const platform::Files files(disk, folder.path());
  StationJournal journal(files, disk);
  ASSERT_TRUE(journal.open());
  platform::ScriptedBucket bucket;
  platform::ScriptedStationLink link(bucket);
  SerialClaims claims(link, journal, "A");
  StationQsos qsos;
  std::vector<std::string> told;
  const auto nobody_present = [](std::string_view) { return false; };
  link.take_events();  // the connect
  claims.follow(144, true, qsos, nobody_present);
  std::vector<platform::StationEvent> value, answer;
  for (platform::StationEvent& event : link.take_events()) {
    if (event.key == "serial.144") value.push_back(event);
    if (event.kind != platform::StationEvent::Kind::value) answer.push_back(event);
  }
  ASSERT_EQ(value.size(), 1u);
  ASSERT_EQ(answer.size(), 2u);  // the hold's and the claim's
  EXPECT_TRUE(claims.take_value(value[0]));
  EXPECT_EQ(claims.offered(144, 1), (SerialChoice{1, true}));

  StationEntry sent;
  sent.origin = "A";
  sent.bytes = encode_qso(record_sending(144, "SM5ABC", "59001"));
  qsos.take(sent);
  claims.logged(sent);
  for (const platform::StationEvent& event : answer) EXPECT_TRUE(claims.answered(event));
  EXPECT_EQ(claims.offered(144, 2), (SerialChoice{2, false}));
  EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace contest
