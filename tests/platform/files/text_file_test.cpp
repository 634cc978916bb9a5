#include "platform/files/text_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  ASSERT_TRUE(reader.open(machine.files.path_of("LINES.TXT")));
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
    ASSERT_TRUE(reader.open(machine.files.path_of("IN.TXT")));
    std::vector<std::string> lines;
    while (auto line = reader.read_line(4)) lines.push_back(*line);
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
  testing_support::ScriptedMachine machine;
  TextReader folder(machine.file_system);
  EXPECT_FALSE(folder.open(machine.dir)) << "a folder is no text file";
}

TEST(TextFile, AWriterThatCouldNotCreateItsFileFailsToClose) {
  testing_support::ScriptedMachine machine;
  TextWriter writer(machine.file_system);
  EXPECT_FALSE(writer.create(machine.dir / "missing" / "X.PAC"));
  writer.write_line("lost");
  EXPECT_FALSE(writer.close());
}

}  // namespace
}  // namespace platform
