#include "platform/terminal/device_attributes.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DeviceAttributes, SixelIsAttributeFourAfterTheClass) {
  const struct {
    const char* input;
    bool answered, sixel;
    const char* typed;
  } cases[] = {
      {"\x1b[?1;2c", true, false, ""},                      // tmux, VT100 class
      {"\x1b[?63;1;2;4;6;9;15;22c", true, true, ""},        // a VT340-like terminal
      {"\x1b[?62;4c", true, true, ""},                      //
      {"\x1b[?4;6c", true, false, ""},                      // class 4, no attribute 4
      {"\x1b[?64;14c", true, false, ""},                    // 14 is not 4
      {"ab\x1b[?62;4cz", true, true, "abz"},                // keys typed around it
      {"\x1b[A\x1b[?1;2c", true, false, "\x1b[A"},          // a cursor key before it
      {"\x1b[?62;4", false, false, ""},                     // on its way: not keys
      {"q\x1b", false, false, "q\x1b"},                     //
      {"\x1b[?1;2R", false, false, "\x1b[?1;2R"},           // another answer
      {"\x1b[?1;99999999999999999999;4c", true, true, ""},  // long numbers are safe
  };
  for (const auto& c : cases) {
    const DeviceAttributes got = read_device_attributes(c.input);
    EXPECT_EQ(got.answered, c.answered) << testing::PrintToString(std::string(c.input));
    EXPECT_EQ(got.sixel, c.sixel) << testing::PrintToString(std::string(c.input));
    EXPECT_EQ(got.typed, c.typed) << testing::PrintToString(std::string(c.input));
  }
}

}  // namespace
}  // namespace platform
