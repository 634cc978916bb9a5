#include "contest/history/history_import.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/history/history_printing.hpp"
#include "support/file_bytes.hpp"

namespace contest {
namespace {

using std::chrono::year_month_day;

const year_month_day kFileDate = on(2024, 3, 15);

struct Expected {
  HistorySource source;
  std::vector<HistoryEntry> entries;
  std::vector<UnreadLine> unread;
  size_t without_locator = 0;
};

void expect_read(const ImportedFile& file, const Expected& expected) {
  EXPECT_EQ(file.source, expected.source);
  EXPECT_EQ(file.entries, expected.entries);
  EXPECT_EQ(file.unread, expected.unread);
  EXPECT_EQ(file.without_locator, expected.without_locator);
}

TEST(HistoryImport, EachKindOfFileWithAMalformedLine) {
  const struct {
    const char* name;
    std::string text;
    Expected expected;
  } cases[] = {
      {"call list",
       "# shared VHF calls\r\n"
       "SM5ABC JO89AB 20230612 ABE\r\n"
       "sm5abc/p jo99bb 20220101\r\n"
       "DL1XYZ JO62QM JO62QN 20240701 B\r\n"
       "\r\n"
       "OH2XX KP20\r\n"
       "G4ABC JO01 2023061 A\r\n"
       "; comment\n"
       "PA3XYZ\n"
       "QQ IO91\n",
       {HistorySource::call_list,
        {{"SM5ABC", "JO89AB", on(2023, 6, 12), "ABE"},
         {"SM5ABC/P", "JO99BB", on(2022, 1, 1), ""},
         {"DL1XYZ", "JO62QM", on(2024, 7, 1), "B"},
         {"DL1XYZ", "JO62QN", on(2024, 7, 1), "B"},
         {"OH2XX", "KP20", kFileDate, ""}},
        {{7, "more than a call list line holds"}, {10, "no call"}},
        1}},
      {"call table",
       "# N1 call history\n"
       "!!Order!!,Call,Name,Loc1,UserText\n"
       "SM5ABC,Anna,JO89AB,hi\n"
       "DL1XYZ,Otto,,\n"
       "OH2XX,Pekka,KP20LE\n"
       "G4ABC,John,ZZ99,\n",
       {HistorySource::call_table,
        {{"SM5ABC", "JO89AB", kFileDate, ""}, {"OH2XX", "KP20LE", kFileDate, ""}},
        {{6, "no locator"}},
        1}},
      {"call table with semicolons and a Grid column",
       "!!Order!!;Grid;Call\nJO62QM;DL1XYZ\n",
       {HistorySource::call_table, {{"DL1XYZ", "JO62QM", kFileDate, ""}}, {}, 0}},
      {"EDI",
       "[REG1TEST;1]\r\nTName=Test\r\nPCall=SM0XYZ\r\nPBand=435 MHz\r\n[Remarks]\r\nnothing\r\n"
       "[QSORecords;4]\r\n"
       "260905;2350;OH2AB;1;59;001;59;002;;KP20LE;402;;N;;\r\n"
       "260906;0030;DL1XX;0;599;005;599;006;;;0;;;;\r\n"
       "260906;0031;DL1XY;0;599\r\n"
       "261306;0032;DL1XZ;0;599;005;599;006;;JO62;0;;;;\r\n"
       "[END;x]\r\n",
       {HistorySource::edi,
        {{"OH2AB", "KP20LE", on(2026, 9, 5), "70cm"}},
        {{10, "fewer than 10 fields"}, {11, "no date"}},
        1}},
      {"ADIF",
       "exported\n<ADIF_VER:5>3.1.4 <EOH>\n"
       "<CALL:5>OH2AB <QSO_DATE:8>20260905 <BAND:2>2m <GRIDSQUARE:8>KP20LE12 <EOR>\n"
       "<call:6>sm5abc <qso_date:8>20260906 <freq:7>432.200 <gridsquare:4>JO99 <eor>\n"
       "<CALL:5>DL1XX <QSO_DATE:8>20260906 <EOR>\n"
       "<CALL:5>G4ABC <QSO_DATE:8>2026090 <GRIDSQUARE:4>IO91 <EOR>\n"
       "<CALL:5>F1ABC <QSO_DATE:8>20260906 <GRIDSQUARE:40>JN",
       {HistorySource::adif,
        {{"OH2AB", "KP20LE", on(2026, 9, 5), "2m"}, {"SM5ABC", "JO99", on(2026, 9, 6), "70cm"}},
        {{6, "no date"}, {7, "a field whose length runs past the file"}},
        1}},
      {"Cabrillo",
       "START-OF-LOG: 3.0\nCALLSIGN: SM0XYZ\n"
       "QSO: 144 PH 2026-09-05 2350 SM0XYZ 59 001 JO89XJ OH2AB 59 002 KP20LE\n"
       "QSO: 144 CW 2026-09-05 2358 SM0XYZ 599 001 JO89XJ SM5ABC/P 599 010 JO89XJ\n"
       "QSO: 1.2G CW 2026-09-06 0050 SM0XYZ 59A JO89XJ ES1AB 59A KO29HK\n"
       "QSO: 14000 CW 2026-09-06 0110 SM0XYZ 599 007 W1AW 599 100\n"
       "QSO: 144 CW 2026-13-06 0110 SM0XYZ 599 007 W1AB 599 100 JO01\n"
       "QSO: 144 CW 2026-09-06 0110 SM0XYZ 599 007 JO89XJ\n"
       "END-OF-LOG:\n",
       {HistorySource::cabrillo,
        {{"OH2AB", "KP20LE", on(2026, 9, 5), "2m"},
         {"SM5ABC/P", "JO89XJ", on(2026, 9, 5), "2m"},
         {"ES1AB", "KO29HK", on(2026, 9, 6), "23cm"}},
        {{7, "no date"}, {8, "no call"}},
        1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_read(read_history_text(c.text, kFileDate), c.expected);
  }
}

// The program's own exchange files are files the history learns from.
TEST(HistoryImport, ReadsTheExchangeFilesThisProgramWrites) {
  const auto edi =
      read_history_text(testing_support::file_bytes(ZEPRAN_GOLDEN_DIR "/exchange.EDI"), kFileDate);
  EXPECT_EQ(edi.source, HistorySource::edi);
  EXPECT_EQ(edi.entries.size(), 6u);
  EXPECT_EQ(edi.without_locator, 1u);
  EXPECT_TRUE(edi.unread.empty());
  const auto adif =
      read_history_text(testing_support::file_bytes(ZEPRAN_GOLDEN_DIR "/exchange.ADI"), kFileDate);
  EXPECT_EQ(adif.source, HistorySource::adif);
  ASSERT_EQ(adif.entries.size(), 8u);
  EXPECT_EQ(adif.entries[2], (HistoryEntry{"SM5ABC", "JO99BM", on(2026, 9, 6), "70cm"}));
  EXPECT_EQ(adif.entries[7], (HistoryEntry{"W1AW", "FN31PR", on(2026, 9, 6), "20m"}));
  const auto cabrillo =
      read_history_text(testing_support::file_bytes(ZEPRAN_GOLDEN_DIR "/exchange.CBR"), kFileDate);
  EXPECT_EQ(cabrillo.source, HistorySource::cabrillo);
  EXPECT_EQ(cabrillo.entries.size(), 8u);   // HF lines carry the grids too
  EXPECT_EQ(cabrillo.without_locator, 1u);  // DL1XX, whose locator does not decode
  EXPECT_TRUE(cabrillo.unread.empty());
}

TEST(HistoryImport, ALogIsDatedByTheLogsDateRule) {
  const std::vector<QsoView> records = {
      {144, "SM5ABC", 23.5, "599", "599", "JO89AB", "CW", ""},
      {144, "DL1XYZ", 0.10, "599", "599", "JO62", "CW", ""},
      {144, "OH2AB", 0.20, "599", "599", "", "CW", ""},
      {144, "", 0.30, "", "", "", "CW", ""},
      {144, "??", 0.40, "", "", "JO01", "CW", ""},
      {432, "SM5ABC/P", 1.00, "59", "59", "jo99bb", "SSB", ""},
  };
  expect_read(read_log_calls(records, on(2026, 9, 5)),
              {HistorySource::log_folder,
               {{"SM5ABC", "JO89AB", on(2026, 9, 5), "2m"},
                {"DL1XYZ", "JO62", on(2026, 9, 6), "2m"},
                {"SM5ABC/P", "JO99BB", on(2026, 9, 6), "70cm"}},
               {{5, "no call: ??"}},
               1});
}

TEST(HistoryImport, BandsAsFilesNameThem) {
  const struct {
    const char* name;
    const char* band;
  } cases[] = {{"2m", "2m"},        {"70CM", "70cm"}, {"144", "2m"},    {"145 MHz", "2m"},
               {"1,3 GHz", "23cm"}, {"1.2G", "23cm"}, {"14000", "20m"}, {"432.200 MHz", "70cm"},
               {"10G", "3cm"},      {"999", ""},      {"light", ""},    {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(band_named(c.name), c.band) << c.name;
}

}  // namespace
}  // namespace contest
