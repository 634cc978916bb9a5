#include "platform/scripted/key_script.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

TEST(KeyScript, NamedKeysGiveTheirCodes) {
  using Codes = std::vector<uint8_t>;
  EXPECT_EQ(parse_key_script("jo89<Enter>"), (Codes{'j', 'o', '8', '9', 13}));
  EXPECT_EQ(parse_key_script("<F1><F10><Up><Down><Del>"),
            (Codes{0, 59, 0, 68, 0, 72, 0, 80, 0, 83}));
  EXPECT_EQ(parse_key_script("<Esc><Ctrl-C><BS>"), (Codes{27, 3, 8}));
  EXPECT_EQ(parse_key_script("<Alt-H><Alt-x><Alt-Q><Alt-M>"), (Codes{0, 35, 0, 45, 0, 16, 0, 50}));
  EXPECT_EQ(parse_key_script("å<<"), (Codes{134, '<'}));
  // A character cut short never takes the named key after it.
  EXPECT_EQ(parse_key_script("\xC3<Enter>").back(), 13);
  EXPECT_EQ(parse_key_script("\xE2\x82<<").back(), '<');
}

TEST(KeyScript, UnknownNamesAreRefused) {
  EXPECT_THROW(parse_key_script("<Nope>"), std::invalid_argument);
  EXPECT_THROW(parse_key_script("<Enter"), std::invalid_argument);
  EXPECT_THROW(parse_key_script("<Alt-1>"), std::invalid_argument);
}

}  // namespace
}  // namespace platform
