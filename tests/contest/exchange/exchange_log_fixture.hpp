#pragma once

// A small VHF contest log for the exchange files: over midnight, a late
// insert, a portable duplicate, a second band, an HF QSO, a locator of four
// characters and one that does not decode, the aurora report, a mode ADIF
// does not know, a band outside the table and a QSO without time.

#include <string>
#include <vector>

#include "contest/exchange/exchange_answers.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/report/report_run.hpp"

namespace contest {

inline const std::vector<QsoRecord> kExchangeLog = {
    {144, "OH2AB", 23.50, "59001 ", "59002 ", "KP20LE", "SSB", ""},
    {144, "SM5ABC/P", 23.58, "599 1 ", "599 10", "JO89XJ", "CW", ""},
    {432, "SM5ABC", 0.05, "59002 ", "59011 ", "JO99BM", "FM", ""},
    {144, "SM5ABC", 0.07, "59003 ", "59012 ", "JO89XJ", "SSB", ""},
    {144, "LA1AB", 23.57, "59004 ", "59    ", "JO59", "USB", "late"},
    {144, "DL1XX", 0.30, "599005", "599 6 ", "ZZ99ZZ", "PSK31", ""},
    {150, "SM1AAA", 0.40, "59    ", "59    ", "JO89XJ", "SSB", ""},
    {144, "", 0, "", "", "", "CW", ""},
    {144, "ES1AB", 0.50, "59A   ", "59A   ", "KO29HK", "CW", ""},
    {145, "OZ1ABC", 1.00, "59006 ", "59020 ", "JO65HP", "FOO", "tnx"},
    {14, "W1AW", 1.10, "599 7 ", "599100", "FN31PR", "CW", ""},
};

// Answers as an operator gives them for the log above.
inline ExportAnswers exchange_answers(ExchangeFormat format) {
  ExportAnswers answers;
  answers.format = format;
  answers.contest = "NAC 144/432";
  answers.date = "2026-09-05";
  answers.section = "MULTI 6H";
  answers.club = "SK0UX";
  answers.email = "sm0xyz@example.org";
  answers.power = "100";
  answers.operators = "SM0XYZ SM0AAA, SM0BBB";
  answers.band = "144";
  return answers;
}

}  // namespace contest
