// QTHREC.NET: the outbox and the replica read back after a restart, a line
// torn by a crash, and an outbox line that never reached the disk.

#include "contest/station_log/station_journal.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "contest/station_log/station_names.hpp"
#include "contest/station_log/station_records.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"

namespace contest {
namespace {

using platform::ScriptedFileSystem;

StationEntry entry(uint8_t id, std::string call) {
  StationEntry e;
  e.id[0] = id;
  e.origin = "A";
  e.editor = "A";
  e.sequence = id;
  e.stored_at = std::chrono::sys_seconds(std::chrono::seconds(1788000000 + id));
  e.bytes = encode_qso(record(144, call, 10.0));
  return e;
}

class StationJournalTest : public testing::Test {
 protected:
  std::filesystem::path file() const { return folder_.path() / "QTHREC.NET"; }

  testing_support::TemporaryFolder folder_{"zepran-journal-"};
  platform::PosixFileSystem disk_;
  platform::Files files_{disk_, folder_.path()};
};

TEST_F(StationJournalTest, OutboxAcknowledgementsAndReplicaSurviveARestart) {
  const auto a = entry(1, "SM5ABC");
  const auto b = entry(2, "OH1AA");
  const auto a_edited = edited(a, record(144, "SM5ABD"), "A");
  {
    StationJournal journal(files_, disk_);
    ASSERT_TRUE(journal.open());
    ASSERT_TRUE(journal.write_change({1, a, 0}));
    ASSERT_TRUE(journal.write_change({2, b, 0}));
    journal.acknowledge(1, 7);
    ASSERT_TRUE(journal.write_change({3, a_edited, 7}));
    ASSERT_TRUE(journal.write_change({4, b, 0}));
    journal.withdraw(4);
    journal.receive({7, a});
    journal.receive({9, entry(3, "DL1X")});
    journal.see_epoch("e1");
  }
  StationJournal journal(files_, disk_);
  const auto contents = journal.open();
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->unacknowledged, (std::vector<OutboxWrite>{{2, b, 0}, {3, a_edited, 7}}));
  EXPECT_EQ(contents->written, (std::vector<OutboxWrite>{{1, a, 0}, {2, b, 0}, {3, a_edited, 7}}));
  EXPECT_EQ(contents->last_number, 4u);  // a number withdrawn is not used again
  ASSERT_EQ(contents->received.size(), 2u);
  EXPECT_EQ(contents->received.at(a.id), (ReceivedValue{7, a}));
  EXPECT_EQ(contents->epoch, "e1");
  // The file is lines of text a person can read.
  const std::string text = testing_support::file_bytes(file());
  EXPECT_TRUE(text.starts_with("ZEPRNET1\nout 1 " + qso_key(a.id) + " 0 ZQSO1 A 1 "));
  EXPECT_NE(text.find("\nack 1 7\n"), std::string::npos);
}

TEST_F(StationJournalTest, ALineTornByACrashIsCutOffAndTheNextIsWhole) {
  {
    StationJournal journal(files_, disk_);
    ASSERT_TRUE(journal.open());
    ASSERT_TRUE(journal.write_change({1, entry(1, "SM5ABC"), 0}));
  }
  const std::string whole = testing_support::file_bytes(file());
  std::ofstream(file(), std::ios::app) << "out 2 " << qso_key(entry(2, "X").id) << " 0 ZQSO1 A";
  {
    StationJournal journal(files_, disk_);
    const auto contents = journal.open();
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->unacknowledged.size(), 1u);
    EXPECT_EQ(testing_support::file_bytes(file()), whole);
    ASSERT_TRUE(journal.write_change({2, entry(2, "OH1AA"), 0}));
  }
  StationJournal journal(files_, disk_);
  const auto contents = journal.open();
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->unacknowledged.size(), 2u);
}

TEST_F(StationJournalTest, AnOutboxLineNotSyncedIsTakenBackSoTheLogIsNotChanged) {
  ScriptedFileSystem scripted;
  platform::Files files(scripted, folder_.path());
  {
    StationJournal journal(files, scripted);
    ASSERT_TRUE(journal.open());
    ASSERT_TRUE(journal.write_change({1, entry(1, "SM5ABC"), 0}));
    // The second operation of the next change is its sync.
    scripted.inject(ScriptedFileSystem::Fault::fail, 2);
    EXPECT_FALSE(journal.write_change({2, entry(2, "OH1AA"), 0}));
    EXPECT_TRUE(scripted.fault_happened());
  }
  StationJournal journal(files_, disk_);
  const auto contents = journal.open();
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->written, (std::vector<OutboxWrite>{{1, entry(1, "SM5ABC"), 0}}));
}

TEST_F(StationJournalTest, AnotherFileOfTheNameIsLeftAlone) {
  std::ofstream(file()) << "not the station's\n";
  StationJournal journal(files_, disk_);
  EXPECT_FALSE(journal.open());
  EXPECT_EQ(testing_support::file_bytes(file()), "not the station's\n");
}

}  // namespace
}  // namespace contest
