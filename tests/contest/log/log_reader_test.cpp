#include "contest/log/log_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/log/qso_log.hpp"
#include "log_files.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

std::vector<std::string> calls_read(LogReader& reader) {
  std::vector<std::string> calls;
  while (const auto record = reader.next()) calls.emplace_back(record->call_sign);
  return calls;
}

TEST(LogReader, ReadsEveryRecordInOrderAndAgainAfterARewind) {
  // Far more records than the reader takes from the file at once.
  std::vector<std::string> calls;
  for (int i = 0; i < 2500; ++i) calls.push_back("SM" + std::to_string(i));
  testing_support::ScriptedMachine machine;
  machine.write_file(kLogName, log_image(calls) + std::string(kQsoRecordSize - 1, 'x'));
  LogReader reader(machine.file_system);
  ASSERT_TRUE(reader.open(machine.files.path_of(kLogName)));
  EXPECT_EQ(calls_read(reader), calls) << "and not the incomplete last record";
  reader.rewind();
  EXPECT_EQ(calls_read(reader), calls);
  reader.rewind();
  reader.next();
  reader.next();
  reader.rewind();
  EXPECT_EQ(calls_read(reader), calls) << "a rewind in the middle starts again too";
}

TEST(LogReader, AnEmptyLogHasNoRecordsAndAMissingOneDoesNotOpen) {
  testing_support::ScriptedMachine machine;
  machine.write_file(kLogName, "");
  LogReader empty(machine.file_system);
  ASSERT_TRUE(empty.open(machine.files.path_of(kLogName)));
  EXPECT_FALSE(empty.next());
  LogReader missing(machine.file_system);
  EXPECT_FALSE(missing.open(machine.files.path_of("NONE.REC")));
}

}  // namespace
}  // namespace contest
