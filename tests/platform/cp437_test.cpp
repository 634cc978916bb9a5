#include "platform/cp437.hpp"

#include <gtest/gtest.h>

namespace platform::cp437 {
namespace {

TEST(Cp437, GlyphsOfTheCodesTheScreensUse) {
  const struct {
    uint8_t code;
    char32_t glyph;
  } cases[] = {
      {0, U' '},        {1, U'\u263A'},   {24, U'\u2191'},  {25, U'\u2193'},  {'A', U'A'},
      {127, U'\u2302'}, {134, U'\u00E5'}, {132, U'\u00E4'}, {148, U'\u00F6'}, {143, U'\u00C5'},
      {142, U'\u00C4'}, {153, U'\u00D6'}, {179, U'\u2502'}, {184, U'\u2555'}, {190, U'\u255B'},
      {205, U'\u2550'}, {212, U'\u2558'}, {213, U'\u2552'}, {219, U'\u2588'}, {255, U'\u00A0'},
  };
  for (const auto& c : cases) EXPECT_EQ(to_unicode(c.code), c.glyph) << int(c.code);
}

TEST(Cp437, EveryCodeAboveBlankRoundTrips) {
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(from_unicode(to_unicode(static_cast<uint8_t>(code))), code) << code;
  }
}

TEST(Cp437, Utf8Conversion) {
  EXPECT_EQ(from_utf8("Välkommen ↑↓ ╒═╕"), "V\x84lkommen \x18\x19 \xD5\xCD\xB8");
  EXPECT_EQ(from_utf8("a€b"), "ab");  // no code page 437 form: dropped
  EXPECT_EQ(from_utf8("\r\n\a"), "\r\n\a");
  EXPECT_EQ(to_utf8("\x86\x8E\x99"), "åÄÖ");
}

}  // namespace
}  // namespace platform::cp437
