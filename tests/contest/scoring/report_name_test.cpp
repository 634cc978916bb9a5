#include "contest/scoring/report_name.hpp"

#include <gtest/gtest.h>

namespace contest {
namespace {

TEST(ReportName, ClassLetterAndTheLastSevenCharactersOfTheDate) {
  const struct {
    int band_class;
    std::string_view date;
    const char* name;
  } cases[] = {
      {2, "1993-06-12", "V3-06-12"},
      {1, "JUN93", "HJUN93"},
      {3, "", "U"},
      {4, "1234567", "S1234567"},
      {0, "JUN93", "JUN93"},  // the free format left before a type of rig: no class letter
      {5, "JUN93", "JUN93"},
      {0, "", "Z"},  // no class letter and no date: not the hidden file .PRI
      {2, "12/06/93", "V2-06-93"},
      {2, "../../x", "V..-..-x"},
      {1, "a\\b", "Ha-b"},
      {1, std::string_view("a\0b\tc\x7f", 6), "Ha-b-c-"},
  };
  for (const auto& c : cases) EXPECT_EQ(report_name(c.band_class, c.date), c.name) << c.date;
}

}  // namespace
}  // namespace contest
