#include "contest/scoring/log_variant.hpp"

#include <gtest/gtest.h>

namespace contest {
namespace {

// The contest menu's 11, 2, 3 and 4, the free-format form's 11 to 14, its 0
// and 5 for no class; only a value above 10 carries the notes.
TEST(LogVariant, TheClassAndTheNotesOfOneValue) {
  const struct {
    uint8_t value;
    LogVariant variant;
  } cases[] = {
      {11, {1, true}}, {12, {2, true}},   {14, {4, true}}, {2, {2, false}},
      {4, {4, false}}, {10, {10, false}}, {0, {0, false}}, {5, {5, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(log_variant(c.value), c.variant) << int{c.value};
  }
}

}  // namespace
}  // namespace contest
