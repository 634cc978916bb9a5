#include "platform/files/text_file.hpp"

#include <gtest/gtest.h>

#include <string>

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

TEST(TextFile, WhatTheWriterHoldsReachesTheFileWhenItGoes) {
  testing_support::ScriptedMachine machine;
  {
    TextWriter writer(machine.file_system);
    ASSERT_TRUE(writer.create(machine.files.path_of("LAST.TXT")));
    writer.write_line("last");
  }
  EXPECT_EQ(machine.read_file("LAST.TXT"), "last\r\n");
}

TEST(TextFile, AWriterThatCouldNotCreateItsFileFailsToClose) {
  testing_support::ScriptedMachine machine;
  TextWriter writer(machine.file_system);
  EXPECT_FALSE(writer.create(machine.dir));
  writer.write_line("lost");
  EXPECT_FALSE(writer.close());
}

}  // namespace
}  // namespace platform
