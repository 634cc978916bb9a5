#include "platform/files/text_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"
#include "support/planted_files.hpp"
#include "support/scripted_machine.hpp"

namespace platform {
namespace {

TEST(TextFile, TheWriterKeepsEveryLineInOrder) {
  testing_support::ScriptedMachine machine;
  std::string expected;
  TextWriter writer(machine.file_system);
  ASSERT_TRUE(writer.create(machine.files.path_of("LINES.TXT")));
  // Far more text than goes to the file at once.
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "line " + std::to_string(i);
    writer.write_line(line);
    expected += line + "\r\n";
  }
  writer.write("\f");
  EXPECT_TRUE(writer.close());
  EXPECT_EQ(machine.read_file("LINES.TXT"), expected + "\f");

  TextReader reader(machine.file_system);
  ASSERT_TRUE(reader.open(machine.files.path_of("LINES.TXT"), 1 << 20));
  EXPECT_EQ(reader.read_line(80), "line 0");
}

TEST(TextFile, AFileLeftUnclosedOrDiscardedIsNotKept) {
  testing_support::ScriptedMachine machine;
  {
    TextWriter writer(machine.file_system);
    ASSERT_TRUE(writer.create(machine.files.path_of("LEFT.TXT")));
    writer.write_line(std::string(100000, 'x'));  // a part of it is in the file
  }
  EXPECT_FALSE(machine.files.exists("LEFT.TXT"));
  TextWriter writer(machine.file_system);
  ASSERT_TRUE(writer.create(machine.files.path_of("DROPPED.TXT")));
  writer.write_line("dropped");
  writer.discard();
  EXPECT_FALSE(machine.files.exists("DROPPED.TXT"));
}

TEST(TextFile, TheReaderEndsLinesAtLfOrCrLfAndCutsThem) {
  const struct {
    const char* bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"abcd\r\nabcdef\r\n", {"abcd", "abcd"}},  // a CR just past the limit is no character
      {"a\rb\r\n", {"a\rb"}},
  };
  for (const auto& c : cases) {
    testing_support::ScriptedMachine machine;
    machine.write_file("IN.TXT", c.bytes);
    TextReader reader(machine.file_system);
    ASSERT_TRUE(reader.open(machine.files.path_of("IN.TXT"), 100));
    std::vector<std::string> lines;
    while (auto line = reader.read_line(4)) lines.push_back(*line);
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
  testing_support::ScriptedMachine machine;
  TextReader folder(machine.file_system);
  EXPECT_FALSE(folder.open(machine.dir, 100)) << "a folder is no text file";
}

TEST(TextFile, TheReaderStopsAtTheSizeItWasGiven) {
  testing_support::ScriptedMachine machine;
  machine.write_file("IN.TXT", "abc\r\nabc\r\nabc\r\n");
  TextReader reader(machine.file_system);
  ASSERT_TRUE(reader.open(machine.files.path_of("IN.TXT"), 12));
  std::vector<std::string> lines;
  while (auto line = reader.read_line(80)) lines.push_back(*line);
  EXPECT_EQ(lines, (std::vector<std::string>{"abc", "abc", "ab"}));

  // A hole of 100 GB costs what a file of the size given costs.
  std::filesystem::resize_file(machine.files.path_of("IN.TXT"), 100LL << 30);
  ASSERT_TRUE(reader.open(machine.files.path_of("IN.TXT"), 1 << 20));
  for (int line = 0; line < 3; ++line) EXPECT_EQ(reader.read_line(80), "abc");
  EXPECT_EQ(reader.read_line(80), std::string(80, '\0')) << "the hole, up to the size";
  EXPECT_EQ(reader.read_line(80), std::nullopt) << "read on past its size";
}

TEST(TextFile, TheReaderRefusesWhatIsNoRegularFile) {
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.SUG", "suggestions off\r\n");
  machine.file_system.show_as_special("ZEPRAN.SUG");
  TextReader reader(machine.file_system);
  EXPECT_FALSE(reader.open(machine.files.path_of("ZEPRAN.SUG"), 100));
  EXPECT_EQ(reader.fault(), OpenFault::not_a_regular_file);
  EXPECT_FALSE(reader.open(machine.files.path_of("NONE.TXT"), 100));
  EXPECT_EQ(reader.fault(), OpenFault::failed);
}

TEST(TextFile, AWriterThatCouldNotCreateItsFileFailsToClose) {
  testing_support::ScriptedMachine machine;
  TextWriter writer(machine.file_system);
  EXPECT_FALSE(writer.create(machine.dir / "missing" / "X.PAC"));
  writer.write_line("lost");
  EXPECT_FALSE(writer.close());
}

using Fault = ScriptedFileSystem::Fault;

// Writes "new text" as OUT.TXT over "older text", failing file operation k
// (none for 0); the step that failed, none when the writer reports success.
WriteFault write_over_older(testing_support::ScriptedMachine& machine, int k) {
  machine.write_file("OUT.TXT", "older text");
  machine.file_system.inject(Fault::fail, k);
  TextWriter writer(machine.file_system);
  if (writer.create(machine.files.path_of("OUT.TXT"))) writer.write("new text");
  const bool closed = writer.close();
  EXPECT_EQ(closed, writer.fault() == WriteFault::none);
  return writer.fault();
}

TEST(TextFile, EachStepFailedInTurnKeepsTheOlderFileWholeAndLeavesNoWorkFile) {
  const struct {
    const char* step;
    WriteFault fault;
  } steps[] = {{"create OUT.TXT.NEW", WriteFault::not_created},
               {"write OUT.TXT.NEW", WriteFault::not_written},
               {"sync OUT.TXT.NEW", WriteFault::not_synced},
               {"rename OUT.TXT.NEW OUT.TXT", WriteFault::not_renamed},
               {"sync directory", WriteFault::folder_not_synced}};
  std::vector<std::string> trace;
  for (int k = 1; const auto& step : steps) {
    SCOPED_TRACE(step.step);
    testing_support::ScriptedMachine machine;
    EXPECT_EQ(write_over_older(machine, k++), step.fault);
    EXPECT_FALSE(machine.files.exists("OUT.TXT.NEW")) << "no work file left";
    // Once renamed the new text is the file: only the folder's flush failed.
    EXPECT_EQ(machine.read_file("OUT.TXT"),
              step.fault == WriteFault::folder_not_synced ? "new text" : "older text");
    trace.push_back(step.step);
  }
  testing_support::ScriptedMachine whole;
  EXPECT_EQ(write_over_older(whole, 0), WriteFault::none);
  EXPECT_EQ(whole.file_system.trace(), trace)
      << "the data flushed before the rename, the folder after";
  EXPECT_EQ(whole.read_file("OUT.TXT"), "new text");
}

TEST(TextFile, ABlockWrittenAfterWaitingTextFollowsIt) {
  for (const size_t big : {size_t{64 * 1024}, size_t{200000}}) {
    testing_support::ScriptedMachine machine;
    TextWriter writer(machine.file_system);
    ASSERT_TRUE(writer.create(machine.files.path_of("OUT.TXT")));
    writer.write("head ");
    writer.write(std::string(big, 'x'));
    writer.write_line(" tail");
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(machine.read_file("OUT.TXT"), "head " + std::string(big, 'x') + " tail\r\n") << big;
  }
}

TEST(TextFile, AFileNamedWithoutAFolderFlushesTheCurrentOne) {
  testing_support::ScriptedMachine machine;
  const auto was = std::filesystem::current_path();
  std::filesystem::current_path(machine.dir);
  TextWriter writer(machine.file_system);
  const bool created = writer.create("NAC.EDI");
  writer.write_line("[REG1TEST;1]");
  const bool closed = writer.close();
  std::filesystem::current_path(was);
  ASSERT_TRUE(created);
  EXPECT_TRUE(closed) << static_cast<int>(writer.fault());
  EXPECT_EQ(machine.read_file("NAC.EDI"), "[REG1TEST;1]\r\n");
  EXPECT_EQ(machine.file_system.trace().back(), "sync directory");
}

TEST(TextFile, AWorkFileLeftByAStoppedRunIsRemovedByTheNextWriter) {
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    testing_support::ScriptedMachine machine;
    machine.write_file("OUT.TXT", "older text");
    machine.file_system.inject(Fault::crash, k);
    {
      TextWriter writer(machine.file_system);
      EXPECT_THROW(
          {
            if (writer.create(machine.files.path_of("OUT.TXT"))) writer.write("new text");
            writer.close();
          },
          SimulatedCrash);
    }
    EXPECT_EQ(machine.read_file("OUT.TXT"), "older text");
    ScriptedFileSystem next_run;
    TextWriter writer(next_run);
    ASSERT_TRUE(writer.create(machine.files.path_of("OUT.TXT")));
    writer.write("third text");
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(machine.read_file("OUT.TXT"), "third text");
    EXPECT_FALSE(machine.files.exists("OUT.TXT.NEW"));
  }
}

using testing_support::plant;
using testing_support::Planted;

TEST(TextFile, ANameOrWorkNameThatIsNoRegularFileOfOursIsNeverWrittenThrough) {
  const std::filesystem::path outside_dir = testing_support::fresh_directory("zepran-outside");
  const auto outside = outside_dir / "KEPT.TXT";
  for (const bool work_name : {false, true}) {
    for (const Planted kind :
         {Planted::folder, Planted::fifo, Planted::character_device, Planted::link_to_outside}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (work_name ? " as the work name" : ""));
      std::ofstream(outside, std::ios::binary) << "outside";
      testing_support::ScriptedMachine machine;
      const auto path = machine.files.path_of("OUT.TXT");
      if (!plant(kind, work_name ? machine.files.path_of("OUT.TXT.NEW") : path, outside)) {
        continue;  // no device node without the right to make one
      }
      TextWriter writer(machine.file_system);
      EXPECT_FALSE(writer.create(path));
      writer.write("new text");
      EXPECT_FALSE(writer.close());
      EXPECT_EQ(writer.fault(),
                work_name ? WriteFault::work_file_in_the_way : WriteFault::not_a_regular_file);
      EXPECT_EQ(testing_support::file_bytes(outside), "outside");
      const std::filesystem::path beside = work_name ? path.string() : path.string() + ".NEW";
      EXPECT_EQ(std::filesystem::symlink_status(beside).type(),
                std::filesystem::file_type::not_found)
          << "nothing made beside it";
    }
  }
  std::filesystem::remove_all(outside_dir);

  // A regular work file of another user is not ours to remove.
  testing_support::ScriptedMachine machine;
  machine.write_file("OUT.TXT.NEW", "someone else's");
  if (::chown(machine.files.path_of("OUT.TXT.NEW").c_str(), 65534, 65534) == 0) {
    TextWriter writer(machine.file_system);
    EXPECT_FALSE(writer.create(machine.files.path_of("OUT.TXT")));
    EXPECT_EQ(writer.fault(), WriteFault::work_file_in_the_way);
    EXPECT_EQ(machine.read_file("OUT.TXT.NEW"), "someone else's");
  }
}

}  // namespace
}  // namespace platform
