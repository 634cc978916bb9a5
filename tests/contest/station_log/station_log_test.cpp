// The station log on a scripted bucket: positions that see each other's
// QSOs, an empty folder rebuilt, a server stopped, wiped or losing answers,
// two corrections of one QSO, a side file or a log write lost, and the
// power cut in the middle of a change.

#include "contest/station_log/station_log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contest/station_log/scripted_position.hpp"
#include "contest/station_log/station_names.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/program_version.hpp"
#include "platform/scripted/scripted_devices.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "platform/scripted/scripted_station_link.hpp"
#include "support/fresh_directory.hpp"

namespace contest {
namespace {

using namespace std::chrono_literals;

QsoRecord record(std::string call, uint16_t band = 144, double time = 10.00) {
  QsoRecord r;
  r.band_mhz = band;
  r.call_sign = std::move(call);
  r.time_gmt = time;
  r.rst_sent = "59";  // no serial: the serials have tests of their own
  r.mode = "SSB";
  return r;
}

class StationLogTest : public ScriptedStation {};

TEST_F(StationLogTest, EachPositionSeesEveryQsoAndKeepsItsOwnInItsLog) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  a.store(record("SM5ABC", 144, 10.00));
  b.store(record("OH1AA", 432, 10.01));
  a.store(record("DL1X", 144, 10.02));
  settle();
  const std::vector<std::string> station = {"A:SM5ABC", "B:OH1AA", "A:DL1X"};
  EXPECT_EQ(a.station_calls(), station);
  EXPECT_EQ(b.station_calls(), station);
  EXPECT_EQ(a.calls(), (std::vector<std::string>{"SM5ABC", "DL1X"}));
  EXPECT_EQ(b.calls(), (std::vector<std::string>{"OH1AA"}));
  EXPECT_EQ(qsos_in_bucket(), 3u);
  EXPECT_TRUE(bucket_.values().contains(std::string(kEpochKey)));
  EXPECT_EQ(a.station().waiting(), 0u);
  // Each value in the bucket is the origin's record, byte for byte.
  const auto value = bucket_.values().at(qso_key(a.log().identity(0)->id)).value;
  const auto entry = read_value_line(a.log().identity(0)->id, value);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->bytes, encode_qso(record("SM5ABC")));
  EXPECT_EQ(entry->sequence, 1u);
  EXPECT_EQ(entry->origin, "A");
}

TEST_F(StationLogTest, AnEmptyFolderOfAPositionRebuildsItsLogFromTheStation) {
  ScriptedPosition& a = position("A");
  a.store(record("SM5ABC"));
  a.store(record("OH1AA"));
  a.store(record("DL1X"));
  a.remove(1);
  a.correct(1, record("DL1XY"));
  settle();
  ScriptedPosition& replacement = position("A");
  settle();
  EXPECT_EQ(replacement.log_bytes(), a.log_bytes());
  EXPECT_EQ(replacement.log().identity(1)->id, a.log().identity(1)->id);
  EXPECT_EQ(qsos_in_bucket(), 3u);  // the delete is a tombstone
}

TEST_F(StationLogTest, AServerStoppedWhilePositionsLogTakesEverythingWhenItIsBack) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  a.store(record("SM5ABC", 144, 10.00));
  settle();
  bucket_.stop();
  a.store(record("OH1AA", 144, 10.01));
  b.store(record("DL1X", 144, 10.02));
  a.correct(0, record("SM5ABD", 144, 10.00));
  settle();
  EXPECT_EQ(a.station().waiting(), 2u);
  EXPECT_EQ(b.station_calls(), (std::vector<std::string>{"A:SM5ABC", "B:DL1X"}));
  bucket_.start();
  settle();
  const std::vector<std::string> station = {"A:SM5ABD", "A:OH1AA", "B:DL1X"};
  EXPECT_EQ(a.station_calls(), station);
  EXPECT_EQ(b.station_calls(), station);
  EXPECT_EQ(a.station().waiting(), 0u);
  EXPECT_EQ(b.station().waiting(), 0u);
}

TEST_F(StationLogTest, AWipedServerIsWholeAgainFromAnyOnePosition) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  a.store(record("SM5ABC"));
  b.store(record("OH1AA"));
  b.correct(0, record("OH1AB"));
  settle();
  const auto before = bucket_.values();
  const auto epoch = a.station().epoch();
  bucket_.stop();
  bucket_.wipe();
  positions_.pop_back();  // B is switched off
  bucket_.start();
  const auto told = settle();
  EXPECT_EQ(qsos_in_bucket(), 2u);
  for (const auto& [key, held] : before) {
    if (id_of_key(key)) {
      EXPECT_EQ(bucket_.values().at(key).value, held.value) << key;
    }
  }
  EXPECT_NE(a.station().epoch(), epoch);
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(StationLogTest, TwoCorrectionsOfOneQsoTheLaterLaidOnTopAndADeleteWins) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  a.store(record("SM5ABC"));
  a.store(record("OH1AA"));
  settle();
  // B corrects A's first QSO on the revision it saw, after A corrected it too.
  const QsoId first = a.log().identity(0)->id;
  a.correct(0, record("SM5ABD"));
  StationEntry on_b = *b.station().qsos().find(first);
  ASSERT_TRUE(b.station().change_others_qso(first, record("SM5ABE")));
  const auto told = settle();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "SM5ABE corrected on A too");
  EXPECT_EQ(a.calls(), (std::vector<std::string>{"SM5ABE", "OH1AA"}));
  EXPECT_EQ(b.station().qsos().find(first)->edits, on_b.edits + 2);

  // A deletes its second QSO while B corrects it: the delete wins.
  const QsoId second = a.log().identity(1)->id;
  a.remove(1);
  ASSERT_TRUE(b.station().change_others_qso(second, record("OH1AB")));
  const auto told_again = settle();
  ASSERT_EQ(told_again.size(), 1u);
  EXPECT_EQ(told_again[0], "OH1AB was deleted on A");
  EXPECT_TRUE(b.station().qsos().find(second)->deleted);
  EXPECT_EQ(a.calls(), (std::vector<std::string>{"SM5ABE"}));
}

TEST_F(StationLogTest, AReplacementThatLogsBeforeItReachesTheStationNumbersAfterItsQsosThere) {
  ScriptedPosition& a = position("A");
  a.store(record("SM5ABC", 144, 10.00));
  a.store(record("OH1AA", 144, 10.01));
  settle();
  bucket_.stop();
  positions_.pop_back();  // A's computer is replaced while the server is away
  ScriptedPosition& replacement = position("A");
  replacement.store(record("DL1X", 144, 10.02));
  replacement.correct(0, record("DL1XY", 144, 10.02));
  bucket_.start();
  EXPECT_EQ(settle(), std::vector<std::string>{});
  std::set<uint64_t> sequences;
  for (const auto& [key, held] : bucket_.values()) {
    if (const auto id = id_of_key(key))
      sequences.insert(read_value_line(*id, held.value)->sequence);
  }
  EXPECT_EQ(sequences, (std::set<uint64_t>{1, 2, 3}));
  EXPECT_EQ(replacement.station_calls(),
            (std::vector<std::string>{"A:SM5ABC", "A:OH1AA", "A:DL1XY"}));
  EXPECT_EQ(replacement.station().waiting(), 0u);
  // Started again, it knows the number it gave.
  replacement.start();
  settle();
  EXPECT_EQ(replacement.station().qsos().last_sequence("A"), 3u);
  EXPECT_EQ(qsos_in_bucket(), 3u);
}

TEST_F(StationLogTest, AClockOffTheServersIsToldOnce) {
  ScriptedPosition& a = position("A");
  settle();
  const auto now = std::chrono::sys_days(std::chrono::year(2026) / 9 / 5) + 10h;
  const auto moment = std::chrono::time_point_cast<std::chrono::milliseconds>(now);
  bucket_.read_clocks({moment, moment + 3ms, moment - 4s});
  a.station().announce(144, std::nullopt, now);
  EXPECT_EQ(settle(), (std::vector<std::string>{"Clock 4 s ahead of server"}));
  a.station().announce(144, std::nullopt, now + 10s);
  EXPECT_EQ(settle(), std::vector<std::string>{});
  EXPECT_TRUE(bucket_.values().contains(position_key("A")));
}

TEST_F(StationLogTest, APositionJoinsNoStationWhereAnotherProgramVersionRuns) {
  ScriptedPosition& a = position("A");
  a.store(record("SM5ABC", 144, 10.00));
  settle();
  // B, of another version, is present.
  platform::ScriptedStationLink b(bucket_);
  const auto presence = [&](std::string_view version) {
    const auto now = std::chrono::sys_days(std::chrono::year(2026) / 9 / 5) + 10h + 30s;
    b.put(position_key("B"), "ZPOS1 432 " + std::to_string(now.time_since_epoch().count()) + " 0 " +
                                 std::string(version));
  };
  presence("0.9");
  const std::string here(platform::kProgramVersion);
  EXPECT_EQ(settle(), std::vector<std::string>{"B runs ZEPRAN 0.9, here " + here});

  ScriptedPosition& c = position("C");
  c.station().join_when_versions_agree();
  c.store(record("OH1AA", 144, 10.01));
  EXPECT_EQ(settle(), std::vector<std::string>{"Refused: B runs 0.9, here " + here});
  EXPECT_TRUE(c.station().refused());
  EXPECT_EQ(qsos_in_bucket(), 1u);  // C sent nothing, and keeps its QSO
  EXPECT_EQ(c.calls(), std::vector<std::string>{"OH1AA"});
  EXPECT_EQ(c.station().waiting(), 1u);
  EXPECT_EQ(station_panel_text(
                c.station().panel(std::chrono::sys_days(std::chrono::year(2026) / 9 / 5) + 10h),
                station::kEnglish),
            "Station: refused \xfa 1 waiting");
  // A, joined before, stays joined.
  a.store(record("DL1X", 144, 10.02));
  settle();
  EXPECT_EQ(qsos_in_bucket(), 2u);

  // B runs this version now: C joins, and nothing is lost or doubled.
  presence(here);
  EXPECT_EQ(settle(), std::vector<std::string>{});
  EXPECT_FALSE(c.station().refused());
  EXPECT_EQ(qsos_in_bucket(), 3u);
  EXPECT_EQ(c.station().waiting(), 0u);
  const std::vector<std::string> station = {"A:SM5ABC", "C:OH1AA", "A:DL1X"};
  EXPECT_EQ(a.station_calls(), station);
  EXPECT_EQ(c.station_calls(), station);
}

TEST_F(StationLogTest, AWriteWhoseAnswerIsLostIsSentAgainAndCountedOnce) {
  ScriptedPosition& a = position("A");
  bucket_.lose_answers(1);
  a.store(record("SM5ABC"));
  settle();
  EXPECT_EQ(a.station().waiting(), 0u);
  EXPECT_EQ(qsos_in_bucket(), 1u);
  a.start();
  settle();
  EXPECT_EQ(qsos_in_bucket(), 1u);
  EXPECT_EQ(a.calls(), (std::vector<std::string>{"SM5ABC"}));
}

TEST_F(StationLogTest, ALostSideFileGivesTheQsosBackTheirIds) {
  ScriptedPosition& a = position("A");
  a.store(record("SM5ABC"));
  a.store(record("OH1AA"));
  settle();
  const QsoId first = a.log().identity(0)->id;
  a.log().close_log();
  std::filesystem::remove(a.folder() / "QTHREC.QID");
  a.start();
  settle();
  EXPECT_EQ(a.log().identity(0)->id, first);
  EXPECT_EQ(qsos_in_bucket(), 2u);
  EXPECT_EQ(a.calls(), (std::vector<std::string>{"SM5ABC", "OH1AA"}));
}

TEST_F(StationLogTest, AQsoDeletedElsewhereWhoseSideFileEntryWasLostIsDeletedNotSentAgain) {
  ScriptedPosition& a = position("A");
  ScriptedPosition& b = position("B");
  a.store(record("OH1AA"));
  a.store(record("SM5ABC"));
  settle();
  ASSERT_TRUE(b.station().change_others_qso(a.log().identity(1)->id, std::nullopt));
  settle_only(b);
  // A has the delete in QTHREC.NET; the machine goes down before its log
  // has it, and the side file's last entry never reached the disk.
  a.station().poll();
  a.log().close_log();
  const auto side_file = a.folder() / "QTHREC.QID";
  std::filesystem::resize_file(side_file, std::filesystem::file_size(side_file) - 40);
  a.start();
  settle();
  EXPECT_EQ(a.calls(), (std::vector<std::string>{"OH1AA"}));
  EXPECT_EQ(qsos_in_bucket(), 2u);
}

TEST_F(StationLogTest, AChangeInTheOutboxThatTheLogMissedIsMadeAtTheNextStart) {
  ScriptedPosition& a = position("A");
  a.store(record("SM5ABC"));
  // The outbox has the next QSO, and the program ends before the log has it.
  const QsoRecord lost = record("OH1AA");
  ASSERT_EQ(
      a.station().before_change(LogChange::stored(
          1, lost, QsoIdentity{new_qso_id(), std::chrono::sys_seconds(1788000000s), std::nullopt})),
      JournalAnswer::kept);
  a.start();
  settle();
  EXPECT_EQ(a.calls(), (std::vector<std::string>{"SM5ABC", "OH1AA"}));
  EXPECT_EQ(qsos_in_bucket(), 2u);
}

TEST_F(StationLogTest, ALogBegunBeforeTheStationIsSentWhenThePositionJoins) {
  testing_support::TemporaryFolder folder("zepran-station-");
  {
    platform::PosixFileSystem disk;
    platform::Files files(disk, folder.path());
    platform::ScriptedWallClock clock;
    IdentifiedLog log(files, disk, clock);
    log.open_log();
    ASSERT_TRUE(log.append_qso(record("SM5ABC", 144, 10.00)));
    ASSERT_TRUE(log.append_qso(record("OH1AA", 144, 10.05)));
  }
  positions_.push_back(std::make_unique<ScriptedPosition>(bucket_, "A", folder.path()));
  ScriptedPosition& b = position("B");
  settle();
  EXPECT_EQ(b.station_calls(), (std::vector<std::string>{"A:SM5ABC", "A:OH1AA"}));
  // Numbered in the log's order, so that a replacement's log is the same.
  ScriptedPosition& replacement = position("A");
  settle();
  EXPECT_EQ(replacement.calls(), (std::vector<std::string>{"SM5ABC", "OH1AA"}));
  positions_.clear();
}

// A's QSOs in the bucket, live, in the order A logged them: id and bytes.
std::vector<std::pair<QsoId, QsoBytes>> live_qsos_of(const platform::ScriptedBucket& bucket,
                                                     const std::string& origin) {
  std::vector<StationEntry> entries;
  for (const auto& [key, held] : bucket.values()) {
    const auto id = id_of_key(key);
    const auto entry = id ? read_value_line(*id, held.value) : std::nullopt;
    if (entry && entry->origin == origin && !entry->deleted) entries.push_back(*entry);
  }
  std::ranges::sort(entries, {}, &StationEntry::sequence);
  std::vector<std::pair<QsoId, QsoBytes>> qsos;
  for (const StationEntry& e : entries) qsos.emplace_back(e.id, e.bytes);
  return qsos;
}

// Each change with the power cut at its k-th file operation, for every k
// until a run is undisturbed. After the next start the change is made or
// not, and A's log and the bucket agree QSO by QSO: the same ids, each once,
// the same bytes; every QSO keeps the moment it was stored and its id.
TEST(StationLogPowerCut, AnywhereInAChangeEveryQsoKeepsItsOneIdentity) {
  struct Change {
    const char* name;
    std::function<void(ScriptedPosition& a, ScriptedPosition& b)> prepare;
    std::function<void(ScriptedPosition& a)> make;
    std::vector<std::string> calls;
  };
  const auto nothing = [](ScriptedPosition&, ScriptedPosition&) {};
  const std::vector<Change> changes = {
      {"a store",
       nothing,
       [](ScriptedPosition& a) { a.store(record("SM7XYZ")); },
       {"SM5ABC", "OH1AA", "SM7XYZ"}},
      {"a correction",
       nothing,
       [](ScriptedPosition& a) { a.correct(0, record("SM5ABD")); },
       {"SM5ABD", "OH1AA"}},
      {"a delete", nothing, [](ScriptedPosition& a) { a.remove(0); }, {"OH1AA"}},
      {"a correction made elsewhere",
       [](ScriptedPosition& a, ScriptedPosition& b) {
         ASSERT_TRUE(b.station().change_others_qso(a.log().identity(0)->id, record("SM5ABD")));
         for (int round = 0; round < 5; ++round) b.look();
       },
       [](ScriptedPosition& a) { a.look(); },
       {"SM5ABD", "OH1AA"}},
  };
  const std::vector<std::string> before = {"SM5ABC", "OH1AA"};
  for (const Change& change : changes) {
    for (int k = 1;; ++k) {
      SCOPED_TRACE(std::string(change.name) + ", power cut at operation " + std::to_string(k));
      ASSERT_LT(k, 100);
      platform::ScriptedBucket bucket;
      testing_support::TemporaryFolder folder_a("zepran-station-");
      testing_support::TemporaryFolder folder_b("zepran-station-");
      ScriptedPosition a(bucket, "A", folder_a.path());
      ScriptedPosition b(bucket, "B", folder_b.path());
      const auto settle = [&] {
        for (int round = 0; round < 10; ++round) {
          a.look();
          b.look();
        }
      };
      a.store(record("SM5ABC"));
      a.store(record("OH1AA"));
      settle();
      std::set<QsoId> ids_before;
      for (int32_t i = 0; i < a.log().log_count(); ++i) ids_before.insert(a.log().identity(i)->id);
      change.prepare(a, b);
      a.disk().inject(platform::ScriptedFileSystem::Fault::power_cut, k);
      try {
        change.make(a);
      } catch (const platform::SimulatedCrash&) {
      }
      const bool undisturbed = !a.disk().fault_happened();
      a.start();
      settle();

      const auto calls = a.calls();
      ASSERT_TRUE(calls == change.calls || calls == before) << testing::PrintToString(calls);
      std::vector<std::pair<QsoId, QsoBytes>> in_log;
      size_t new_ids = 0;
      for (int32_t i = 0; i < a.log().log_count(); ++i) {
        const QsoIdentity& identity = *a.log().identity(i);
        EXPECT_TRUE(identity.stored_at.has_value()) << calls[static_cast<size_t>(i)];
        new_ids += ids_before.contains(identity.id) ? 0 : 1;
        in_log.emplace_back(identity.id, encode_qso(*a.log().read_qso(i)));
      }
      EXPECT_EQ(new_ids, calls.size() > before.size() ? 1u : 0u);
      EXPECT_EQ(in_log, live_qsos_of(bucket, "A"));
      if (undisturbed) {
        EXPECT_EQ(calls, change.calls);
        break;
      }
    }
  }
}

// The power cut loses a stored QSO's side-file entry, and the next start has
// no station: the QSO keeps the id the outbox sent it under, and rejoining
// sends no second one for it, even once it was corrected meanwhile.
TEST(StationLogPowerCut, AQsoWhoseEntryWasLostKeepsItsIdWithoutTheStation) {
  platform::ScriptedBucket bucket;
  testing_support::TemporaryFolder folder("zepran-station-");
  ScriptedPosition a(bucket, "A", folder.path());
  a.store(record("SM5ABC"));
  for (int round = 0; round < 5; ++round) a.look();
  a.store(record("OH1AA"));
  a.look();
  const QsoIdentity stored = *a.log().identity(1);
  a.disk().inject(platform::ScriptedFileSystem::Fault::power_cut, 1);
  try {
    a.store(record("SM7XYZ"));
  } catch (const platform::SimulatedCrash&) {
  }
  ASSERT_TRUE(a.disk().fault_happened());

  a.start_without_station();
  ASSERT_EQ(a.calls(), (std::vector<std::string>{"SM5ABC", "OH1AA"}));
  EXPECT_EQ(*a.log().identity(1), stored);
  a.correct(1, record("OH1AB"));
  a.start();
  for (int round = 0; round < 5; ++round) a.look();

  const auto in_bucket = live_qsos_of(bucket, "A");
  ASSERT_EQ(in_bucket.size(), 2u);
  EXPECT_EQ(in_bucket[1].first, stored.id);
  EXPECT_EQ(a.log().identity(1)->id, stored.id);
  EXPECT_EQ(encode_qso(*a.log().read_qso(1)), in_bucket[1].second);
}

}  // namespace
}  // namespace contest
