// The station log's rules: names, the value line, station order, which of
// two values of a QSO the station keeps, and dupes across positions.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "contest/station_log/station_clock.hpp"
#include "contest/station_log/station_names.hpp"
#include "contest/station_log/station_order.hpp"
#include "contest/station_log/station_qsos.hpp"
#include "contest/station_log/station_records.hpp"
#include "contest/station_log/station_serials.hpp"

namespace contest {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

QsoId id_of(uint8_t first) {
  QsoId id{};
  id[0] = first;
  return id;
}

sys_seconds at(int day, int hour, int minute) {
  return sys_days(2026y / September / day) + hours(hour) + minutes(minute);
}

StationEntry qso(uint8_t id, std::string origin, std::string call, double time, sys_seconds stored,
                 uint16_t band = 144) {
  StationEntry entry;
  entry.id = id_of(id);
  entry.origin = origin;
  entry.editor = origin;
  entry.sequence = id;
  entry.stored_at = stored;
  entry.bytes = encode_qso(record(band, call, time));
  return entry;
}

TEST(StationNames, BucketIsTheCallDateAndContestInCapitalsAndUnderscores) {
  EXPECT_EQ(bucket_name("sm5abc/p", 2026y / September / 5, "NAC 144"),
            "ZEPRAN_SM5ABC_P_20260905_NAC_144");
  // A code page 437 letter (0x84 is a-umlaut) is one byte, one underscore.
  EXPECT_EQ(bucket_name("OH2XYZ", 2027y / January / 31, "F\x84ltdag"),
            "ZEPRAN_OH2XYZ_20270131_F_LTDAG");
}

TEST(StationNames, KeysOfQsosBandsSerialsAndPositions) {
  QsoId id{};
  for (size_t i = 0; i < id.size(); ++i) id[i] = static_cast<uint8_t>(0x10 * i + 0x0f);
  const std::string key = qso_key(id);
  EXPECT_EQ(key, "q.0f1f2f3f4f5f6f7f8f9fafbfcfdfefff");
  EXPECT_EQ(id_of_key(key), id);
  for (const char* other :
       {"q.0f1f", "band.144", "q.0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFFF",
        "q.0f1f2f3f4f5f6f7f8f9fafbfcfdfeffz", "x.0f1f2f3f4f5f6f7f8f9fafbfcfdfefff"}) {
    EXPECT_FALSE(id_of_key(other)) << other;
  }
  EXPECT_EQ(band_key(432), "band.432");
  EXPECT_EQ(serial_key(1296), "serial.1296");
  EXPECT_EQ(position_key("RUN2"), "pos.RUN2");
  EXPECT_TRUE(is_position_name("A"));
  EXPECT_TRUE(is_position_name("RUN12345"));
  for (const char* bad : {"", "a", "RUN123456", "A.B", "A B", "*"}) {
    EXPECT_FALSE(is_position_name(bad)) << bad;
  }
}

TEST(StationEntryLine, IsTheVersionedLineOfTheIssue) {
  StationEntry entry = qso(1, "A", "SM5ABC", 12.30, sys_seconds(1788000000s));
  entry.sequence = 17;
  entry.frequency_hz = 144300000;
  entry.edits = 2;
  entry.editor = "B";
  const QsoBytes bytes = entry.bytes;
  std::string hex;
  for (const uint8_t b : bytes) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  const std::string line = value_line(entry);
  EXPECT_EQ(line, "ZQSO1 A 17 1788000000 144300000 2 B live " + hex);
  EXPECT_EQ(read_value_line(entry.id, line), entry);

  entry.deleted = true;
  entry.frequency_hz.reset();
  EXPECT_EQ(value_line(entry), "ZQSO1 A 17 1788000000 0 2 B deleted " + hex);
  EXPECT_EQ(read_value_line(entry.id, value_line(entry)), entry);
}

TEST(StationEntryLine, ReadsNoOtherLine) {
  const std::string hex(122, '0');
  for (const std::string& bad : std::vector<std::string>{
           "ZQSO2 A 1 0 0 0 A live " + hex,            // another version
           "ZQSO1 A 1 0 0 0 A live",                   // no record
           "ZQSO1 A 1 0 0 0 A live " + hex + " more",  // a field too many
           "ZQSO1 A 1 0 0 0 A gone " + hex,            // neither live nor deleted
           "ZQSO1 a 1 0 0 0 A live " + hex,            // no position's name
           "ZQSO1 A -1 0 0 0 A live " + hex,           // a negative sequence
           "ZQSO1 A 1 0 -5 0 A live " + hex,           // a negative frequency
           "ZQSO1 A 1 0 0 0 A live " + hex.substr(2),  // a byte short
           "ZQSO1 A 1 0 0 0 A live " + hex.substr(1) + "g",
       }) {
    EXPECT_FALSE(read_value_line(id_of(1), bad)) << bad;
  }
  EXPECT_TRUE(read_value_line(id_of(1), "ZQSO1 A 1 0 0 0 A live " + hex));
}

TEST(StationOrder, ByDateAndTimeThenStoredMomentThenId) {
  const sys_days contest = 2026y / September / 5;
  const auto before = [contest](const StationEntry& a, const StationEntry& b) {
    return station_key(a, contest) < station_key(b, contest);
  };
  // 23.58 stored a few minutes after midnight is of the day before.
  const auto late = qso(9, "B", "OH1AA", 23.58, at(6, 0, 3));
  const auto midnight = qso(1, "A", "SM5ABC", 0.00, at(6, 0, 1));
  EXPECT_TRUE(before(late, midnight));
  EXPECT_FALSE(before(midnight, late));
  EXPECT_EQ(station_time(late, contest), sys_days(2026y / September / 5) + 23h + 58min);

  // One minute: the earlier stored moment first, whatever the id.
  const auto stored_first = qso(7, "A", "SM5ABC", 10.00, at(5, 10, 0));
  const auto stored_later = qso(2, "B", "SM5ABC", 10.00, at(5, 10, 0) + 20s);
  EXPECT_TRUE(before(stored_first, stored_later));
  // One minute and one moment: the lower id.
  const auto twin = qso(3, "B", "SM5ABC", 10.00, at(5, 10, 0));
  EXPECT_TRUE(before(twin, stored_first));
  EXPECT_FALSE(before(stored_first, twin));
  // No time typed: the stored moment's minute.
  const auto untimed = qso(4, "A", "SM5ABC", 0.75, at(5, 9, 59) + 30s);
  EXPECT_EQ(station_time(untimed, contest), at(5, 9, 59));
}

TEST(StationOrder, AQsoWithoutAStoredMomentIsOfItsTimeOnTheContestsFirstDay) {
  // A log begun before its side file: its morning before its afternoon, and
  // each beside the stored QSOs of that day.
  StationQsos station(2026y / September / 5);
  const auto morning = qso(1, "A", "SM5ABC", 9.00, sys_seconds{});
  const auto afternoon = qso(2, "A", "OH1AA", 13.00, sys_seconds{});
  const auto stored = qso(3, "B", "DL1X", 11.00, at(5, 11, 0));
  const auto next_day = qso(4, "B", "OK1Z", 8.00, at(6, 8, 0));
  for (const auto& entry : {afternoon, next_day, stored, morning}) station.take(entry);
  std::vector<std::string> calls;
  for (const StationEntry* entry : station.in_order()) {
    calls.emplace_back(view_qso(entry->bytes).call_sign);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"SM5ABC", "DL1X", "OH1AA", "OK1Z"}));
  EXPECT_EQ(station.also_worked("OH1AA", 144, "B"),
            (AlsoWorked{"A", sys_days(2026y / September / 5) + 13h}));
  EXPECT_FALSE(stored_moment(morning));
}

TEST(StationOrder, TheValueKeptOfTwo) {
  const auto base = qso(1, "A", "SM5ABC", 10.00, at(5, 10, 0));
  const auto edit_b = edited(base, decode_qso(base.bytes), "B");
  auto edit_twice = edited(edit_b, record(144, "SM5ABD"), "A");
  const auto gone = deleted(base, "C");
  EXPECT_TRUE(prevails(edit_b, base));
  EXPECT_FALSE(prevails(base, edit_b));
  EXPECT_TRUE(prevails(edit_twice, edit_b));
  // A delete wins over any edit.
  EXPECT_TRUE(prevails(gone, edit_twice));
  EXPECT_FALSE(prevails(edit_twice, gone));
  // Two values of as many edits: one of them, the same whichever is held.
  const auto edit_c = edited(base, record(144, "SM5ABE"), "C");
  EXPECT_NE(prevails(edit_b, edit_c), prevails(edit_c, edit_b));
  EXPECT_FALSE(prevails(edit_c, edit_c));
}

TEST(StationOrder, AnEditThatLostIsLaidOnTopUnlessTheQsoIsDeleted) {
  const auto base = qso(1, "A", "SM5ABC", 10.00, at(5, 10, 0));
  const auto theirs = edited(base, record(144, "SM5ABD"), "B");
  const auto mine = edited(base, record(144, "SM5ABE"), "A");
  const auto on_top = laid_on_top(mine, theirs);
  ASSERT_TRUE(on_top);
  EXPECT_EQ(on_top->edits, 2u);
  EXPECT_EQ(on_top->editor, "A");
  EXPECT_EQ(decode_qso(on_top->bytes).call_sign, "SM5ABE");
  EXPECT_TRUE(prevails(*on_top, theirs));
  EXPECT_FALSE(laid_on_top(mine, deleted(base, "B")));
  // My delete laid on their edit is a delete.
  EXPECT_TRUE(laid_on_top(deleted(base, "A"), theirs)->deleted);
}

TEST(StationQsos, ADupeOnTwoPositionsCountsOnceInStationOrder) {
  StationQsos station;
  const auto on_a = qso(5, "A", "SM5ABC", 10.00, at(5, 10, 0));
  const auto on_b = qso(2, "B", "SM5ABC/P", 10.05, at(5, 10, 5));
  const auto other_band = qso(3, "B", "SM5ABC", 10.01, at(5, 10, 1), 432);
  // Heard in any order, the same QSO counts.
  EXPECT_TRUE(station.take(on_b));
  EXPECT_TRUE(station.take(other_band));
  EXPECT_TRUE(station.take(on_a));
  EXPECT_TRUE(station.counts(on_a.id));
  EXPECT_FALSE(station.counts(on_b.id));
  EXPECT_TRUE(station.counts(other_band.id));

  const auto seen_from_b = station.also_worked("sm5abc", 145, "B");
  ASSERT_TRUE(seen_from_b);
  EXPECT_EQ(also_worked_text(*seen_from_b), "also worked on A 10.00");
  const auto seen_from_a = station.also_worked("SM5ABC", 144, "A");
  ASSERT_TRUE(seen_from_a);
  EXPECT_EQ(also_worked_text(*seen_from_a), "also worked on B 10.05");
  EXPECT_FALSE(station.also_worked("SM5ABC", 432, "B"));
  EXPECT_FALSE(station.also_worked("OH1AA", 144, "A"));

  // A's QSO deleted: a tombstone, and B's counts now.
  EXPECT_TRUE(station.take(deleted(on_a, "B")));
  EXPECT_TRUE(station.counts(on_b.id));
  EXPECT_EQ(station.size(), 3u);
  EXPECT_EQ(station.live_count(), 2u);
  // The older value, heard late, changes nothing.
  EXPECT_FALSE(station.take(on_a));
  EXPECT_TRUE(station.find(on_a.id)->deleted);
  EXPECT_EQ(station.in_order(),
            (std::vector<const StationEntry*>{station.find(other_band.id), station.find(on_b.id)}));
}

TEST(StationQsos, AnEditMovesAQsoToItsNewDupeKey) {
  StationQsos station;
  const auto first = qso(1, "A", "SM5ABC", 10.00, at(5, 10, 0));
  const auto second = qso(2, "B", "SM5ABC", 10.05, at(5, 10, 5));
  station.take(first);
  station.take(second);
  EXPECT_FALSE(station.counts(second.id));
  station.take(edited(first, record(144, "SM5XYZ", 10.00), "A"));
  EXPECT_TRUE(station.counts(second.id));
  EXPECT_TRUE(station.counts(first.id));
  EXPECT_EQ(station.last_sequence("A"), 1u);
  EXPECT_EQ(station.last_sequence("B"), 2u);
  EXPECT_EQ(station.last_sequence("C"), 0u);
}

TEST(StationSerials, TheHighestSentOnTheAmateurBandAmongTheLiveQsos) {
  auto sent = [](uint8_t id, uint16_t band, std::string mode, std::string report) {
    StationEntry e = qso(id, "A", "SM5ABC", 10.00, at(5, 10, 0), band);
    QsoRecord r = decode_qso(e.bytes);
    r.mode = std::move(mode);
    r.rst_sent = std::move(report);
    e.bytes = encode_qso(r);
    return e;
  };
  StationQsos station;
  station.take(sent(1, 144, "SSB", "59007"));
  station.take(sent(2, 145, "cw", "599012"));
  station.take(sent(3, 432, "SSB", "59044"));
  station.take(sent(5, 144, "CW", "5NN"));  // no serial in the mode's shape
  auto gone = sent(4, 144, "SSB", "59099");
  gone.deleted = true;
  station.take(gone);
  EXPECT_EQ(highest_serial(station, 144), 12);
  EXPECT_EQ(highest_serial(station, 146), 12);
  EXPECT_EQ(highest_serial(station, 432), 44);
  EXPECT_EQ(highest_serial(station, 1296), std::nullopt);
  EXPECT_EQ(sent_serial(gone), std::nullopt);
}

TEST(StationSerials, TheClaimedSerialIsOfferedElseTheNextAfterWhatIsKnown) {
  struct Case {
    std::optional<int> claimed_here, last_claimed;
    int known_next;
    SerialChoice offered;
  };
  for (const Case& row : std::vector<Case>{
           {13, 13, 13, {13, true}},
           {13, 15, 12, {13, true}},             // another position claimed after this one
           {13, 15, 15, {13, true}},             // below what the other position sent since
           {std::nullopt, 15, 12, {16, false}},  // the claim not answered yet
           {std::nullopt, std::nullopt, 1, {1, false}},
           {std::nullopt, 3, 8, {8, false}},
       }) {
    EXPECT_EQ(next_serial(row.claimed_here, row.last_claimed, row.known_next), row.offered)
        << row.known_next;
  }
}

TEST(StationSerials, ClaimsAndHoldsReadOnlyTheirOwnLines) {
  EXPECT_EQ(read_claim_line(claim_line({12, "RUN2"})), (SerialClaim{12, "RUN2"}));
  EXPECT_EQ(claim_line({7, "A"}), "ZSER1 7 A");
  for (const char* line : {"ZSER1 12", "ZSER1 x A", "ZSER2 12 A", "ZSER1 12 a", "ZSER1 -3 A",
                           "ZSER1 12  A", "ZBAND1 A"}) {
    EXPECT_EQ(read_claim_line(line), std::nullopt) << line;
  }
  EXPECT_EQ(hold_line("B"), "ZBAND1 B");
  EXPECT_EQ(hold_line(""), "ZBAND1 -");
  EXPECT_EQ(read_hold_line("ZBAND1 -"), "");
  EXPECT_EQ(read_hold_line("ZBAND1 RUN2"), "RUN2");
  for (const char* line : {"ZBAND1 ", "ZBAND1 b", "ZBAND2 B", "ZSER1 1 B"}) {
    EXPECT_EQ(read_hold_line(line), std::nullopt) << line;
  }
}

}  // namespace
}  // namespace contest

namespace contest {
namespace {

TEST(StationClock, OffByMoreThanTwoSecondsOnlyWhenTheRoundTripCannotExplainIt) {
  using Moment = platform::ClockReading::Moment;
  const Moment t0 = time_point_cast<milliseconds>(sys_seconds(at(5, 10, 0)));
  struct Case {
    const char* what;
    milliseconds sent, answered, server;  // after t0
    std::optional<milliseconds> off;
  };
  for (const Case& c : {
           Case{"the same clocks", 0ms, 4ms, 2ms, std::nullopt},
           Case{"1.9 s ahead", 0ms, 4ms, -1900ms, std::nullopt},
           Case{"3 s ahead", 0ms, 4ms, -2998ms, 3000ms},
           Case{"5 s behind", 0ms, 10ms, 5005ms, -5000ms},
           Case{"a slow answer can hide 5 s", 0ms, 8000ms, -1000ms, std::nullopt},
           Case{"and not 9 s", 0ms, 8000ms, -5000ms, 9000ms},
       }) {
    EXPECT_EQ(clock_off({t0 + c.sent, t0 + c.answered, t0 + c.server}), c.off) << c.what;
  }
  EXPECT_EQ(clock_off_text(3000ms), "Clock 3 s ahead of server");
  EXPECT_EQ(clock_off_text(-5400ms), "Clock 5 s behind server");
  EXPECT_EQ(clock_off_text(-999s), "Clock 999 s behind server");
  EXPECT_EQ(clock_off_text(3600s), "Clock 60 min ahead of server");
  EXPECT_EQ(clock_off_text(-2h - 10min), "Clock 2 h behind server");
}

}  // namespace
}  // namespace contest
