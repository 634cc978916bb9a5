#include "contest/log/calls.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace contest {
namespace {

TEST(Calls, BaseCallsDropPortableAndCountryAdditions) {
  for (const char* call : {"SM5ABC", "SM5ABC/P", "SM5ABC/M", "OH/SM5ABC", "OH/SM5ABC/P"}) {
    EXPECT_EQ(base_call(call), "SM5ABC") << call;
  }
}

// A station counts once a band: the dupe key is its base call, in capitals,
// on its amateur band.
TEST(Calls, TheDupeKeyIsTheBaseCallOnTheAmateurBand) {
  const struct {
    const char* call;
    uint16_t mhz;
    const char* base;  // null: no key
    uint16_t band;
  } cases[] = {
      {"SM4GHI", 144, "SM4GHI", 144},
      {"SM4GHI/P", 145, "SM4GHI", 144},
      {"sm4ghi", 147, "SM4GHI", 144},
      {"OH/SM4GHI/M", 432, "SM4GHI", 420},
      {" SM4GHI ", 1296, "SM4GHI", 1240},
      {"SM4GHI", 150, "SM4GHI", 150},  // off the bands
      {"SM4GHI", 14, "SM4GHI", 14},
      {"LONGCALL10", 50, "LONGCALL10", 50},
      {"", 144, nullptr, 0},
      {"   ", 144, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.mhz));
    const std::optional<DupeKey> key = dupe_key(c.call, c.mhz);
    ASSERT_EQ(key.has_value(), c.base != nullptr);
    if (!key) continue;
    EXPECT_EQ(key->base_call(), c.base);
    EXPECT_EQ(key->band, c.band);
  }
  EXPECT_EQ(dupe_key("SM4GHI/P", 145), dupe_key("sm4ghi", 144));
  EXPECT_NE(dupe_key("SM4GHI", 144), dupe_key("SM4GHI", 432));
  EXPECT_NE(dupe_key("SM4GHI", 144), dupe_key("SM4GH", 144));
  // The whole field counts, its tenth letter too.
  EXPECT_NE(dupe_key("SM5ABCDEFG", 144), dupe_key("SM5ABCDEFH", 144));
  EXPECT_EQ(dupe_key("SM5ABCDEFG", 144), dupe_key("sm5abcdefg", 144));
}

}  // namespace
}  // namespace contest
