// The formats' table against the texts written by hand beside it: the help
// pages and the man page name the formats the table holds, in its order.

#include "contest/exchange/exchange_formats.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/cp437.hpp"

namespace contest {
namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ExchangeFormats, TheHelpPagesAndTheManPageNameTheTablesFormats) {
  const std::string english = file_text(std::string(ZEPRAN_DATA_DIR) + "/ZEPRANEN.HLP");
  const std::string swedish =
      platform::cp437::to_utf8(file_text(std::string(ZEPRAN_DATA_DIR) + "/ZEPRANSW.HLP"));
  const std::string manual = file_text(std::string(ZEPRAN_SOURCE_DIR) + "/docs/zepran.1");
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(swedish.empty());
  ASSERT_FALSE(manual.empty());
  const struct {
    const std::string& text;
    std::string list;
  } cases[] = {
      {english, "Format " + exchange_format_list({.between = ", ", .last = " or "}) + ";"},
      {swedish, "Format " + exchange_format_list({.between = ", ", .last = " eller "}) + ";"},
      {manual,
       ".BR " + exchange_format_list({.between = " | ", .last = " | ", .words = true}) + "\n"},
  };
  for (const auto& c : cases) EXPECT_NE(c.text.find(c.list), std::string::npos) << c.list;
}

TEST(ExchangeFormats, EachIsFoundByItsNameOrWordInAnyCase) {
  for (const auto& row : exchange_formats()) {
    EXPECT_EQ(exchange_format_named(row.word), row.format) << row.word;
    EXPECT_EQ(exchange_format_named(row.name), row.format) << row.name;
    EXPECT_EQ(&exchange_format(row.format), &row);
  }
  EXPECT_EQ(exchange_format_named("CaBrIlLo"), ExchangeFormat::cabrillo);
  EXPECT_EQ(exchange_format_named("edx"), std::nullopt);
}

}  // namespace
}  // namespace contest
