#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "contest/keyer/keyer_messages.hpp"

namespace contest {
namespace {

// The ZEPRAN.CWM that comes with the program holds the messages a station
// without a file of its own sends, and nothing the keyer would leave out.
TEST(MessageFileOfTheProgram, HoldsTheDefaultMessages) {
  std::ifstream in(std::string(ZEPRAN_DATA_DIR) + "/ZEPRAN.CWM", std::ios::binary);
  ASSERT_TRUE(in);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    ASSERT_TRUE(line.ends_with('\r')) << line;
    line.pop_back();
    lines.push_back(line);
  }
  const MessageFile file = parse_message_file(lines);
  EXPECT_TRUE(file.bad_lines.empty());
  const std::vector<std::string> given = {"CQ TEST {MYCALL} {MYCALL} TEST", "{CALL} {RST} {NR}",
                                          "TU {MYCALL}", "{MYCALL}"};
  for (size_t key = 0; key < kMessageKeys; ++key) {
    EXPECT_EQ(file.messages.texts[key], given[key]);
    EXPECT_EQ(default_messages().texts[key], given[key]);
  }
}

}  // namespace
}  // namespace contest
