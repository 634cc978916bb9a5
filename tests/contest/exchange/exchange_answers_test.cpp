#include "contest/exchange/exchange_answers.hpp"

#include <gtest/gtest.h>

namespace contest {
namespace {

TEST(ExportAnswers, ReadBackAsWrittenAndEachOnItsOwnLine) {
  ExportAnswers answers;
  answers.format = ExchangeFormat::cabrillo;
  answers.contest = "NAC=144";
  answers.date = "2026-09-05";
  answers.operators = "SM0AAA\nBAND=999";
  const ExportAnswers read = read_export_answers(export_answers_text(answers));
  EXPECT_EQ(read.format, ExchangeFormat::cabrillo);
  EXPECT_EQ(read.contest, "NAC=144") << "only the first = separates";
  EXPECT_EQ(read.date, "2026-09-05");
  EXPECT_EQ(read.operators, "SM0AAA BAND=999");
  EXPECT_EQ(read.band, "") << "a line end in an answer starts no line of its own";
  EXPECT_EQ(read_export_answers("junk\r\nFORMAT=nonsense\r\nPOWER=5"), [] {
    ExportAnswers defaults;
    defaults.power = "5";
    return defaults;
  }());
}

}  // namespace
}  // namespace contest
