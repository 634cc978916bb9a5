#include "contest/history/history_import.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/history/history_printing.hpp"
#include "platform/cp437.hpp"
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
        {{6, "no date"}, {7, "a field whose length runs past its record"}},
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
  LogCalls calls(on(2026, 9, 5));
  for (const QsoView& qso : records) calls.add(qso);
  expect_read(std::move(calls).take(), {HistorySource::log_folder,
                                        {{"SM5ABC", "JO89AB", on(2026, 9, 5), "2m"},
                                         {"DL1XYZ", "JO62", on(2026, 9, 6), "2m"},
                                         {"SM5ABC/P", "JO99BB", on(2026, 9, 6), "70cm"}},
                                        {{5, "no call: ??"}},
                                        1});
}

// The bands as ADIF defines them, named as each file names them: ADIF,
// EDI's PBand, Cabrillo's designators and kHz, frequencies with a unit.
TEST(HistoryImport, BandsAsFilesNameThem) {
  const struct {
    const char* name;
    const char* band;
  } cases[] = {
      {"2m", "2m"},
      {"70CM", "70cm"},
      {"145 MHz", "2m"},
      {"1,3 GHz", "23cm"},
      {"1800", "160m"},
      {"3500", "80m"},
      {"7000", "40m"},
      {"7010", "40m"},
      {"14000", "20m"},
      {"21000", "15m"},
      {"24.94", "12m"},
      {"28000", "10m"},
      {"50", "6m"},
      {"53.6", "6m"},
      {"70", "4m"},
      {"144", "2m"},
      {"144,300", "2m"},
      {"222", "1.25m"},
      {"432", "70cm"},
      {"902", "33cm"},
      {"1.2G", "23cm"},
      {"1296", "23cm"},
      {"2.3G", "13cm"},
      {"3.4G", "9cm"},
      {"5.7G", "6cm"},
      {"10G", "3cm"},
      {"10.368 GHz", "3cm"},
      {"24G", "1.25cm"},
      {"47G", "6mm"},
      {"76G", "4mm"},
      {"light", "LIGHT"},
      {"432.200 MHz", "70cm"},
      {"999", ""},
      {"1296 kHz", ""},
      {"", ""},
      {"12 m", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(history_band_named(c.name), c.band) << c.name;
}

// The shapes of the files operators bring, each with what it must give.
TEST(HistoryImport, FilesAsOperatorsHaveThem) {
  const std::string edi_body =
      "PBand=145 MHz\r\n[QSORecords;1]\r\n"
      "260905;2350;OH2AB;1;59;001;59;002;;KP20LE;402;;N;;\r\n[END;x]\r\n";
  const HistoryEntry oh2ab_on_2m{"OH2AB", "KP20LE", on(2026, 9, 5), "2m"};
  const struct {
    const char* name;
    std::string text;
    Expected expected;
  } cases[] = {
      {"EDI with a byte-order mark",
       "\xEF\xBB\xBF[REG1TEST;1]\r\n" + edi_body,
       {HistorySource::edi, {oh2ab_on_2m}, {}, 0}},
      {"EDI after blank lines, spelt [REGITEST",
       "\r\n\r\n[REGITEST;1]\r\n" + edi_body,
       {HistorySource::edi, {oh2ab_on_2m}, {}, 0}},
      {"EDI after a mail header",
       "From: sm0xyz@example.org\nSubject: [contest] my log\n\n[REG1TEST;1]\n" + edi_body,
       {HistorySource::edi, {oh2ab_on_2m}, {}, 0}},
      {"Cabrillo of a grid contest after a blank line",
       "\r\nSTART-OF-LOG: 3.0\r\nCONTEST: ARRL-VHF-JUN\r\n"
       "QSO: 50125 PH 2026-06-13 1800 K1TTT         FN32   W1AW          FN31\r\n"
       "QSO:   144 CW 2026-06-13 1801 K1TTT         FN32   W2XX          -\r\n",
       {HistorySource::cabrillo, {{"W1AW", "FN31", on(2026, 6, 13), "6m"}}, {}, 1}},
      {"Cabrillo of a grid contest whose lines carry reports",
       "START-OF-LOG: 3.0\nCONTEST: ARRL-UHF-AUG\n"
       "QSO: 432 CW 2026-08-01 1800 SM0XYZ 5NN JO89 W1AW 5NN FN31\n",
       {HistorySource::cabrillo, {{"W1AW", "FN31", on(2026, 8, 1), "70cm"}}, {}, 0}},
      {"Cabrillo with a report wider than its column",
       "START-OF-LOG: 3.0\nCONTEST: NAC-144\n"
       "QSO:   144 CW 2026-09-05 2350 SM0XYZ        5NN015 -      JO89XJ "
       "SM5ABC/MM     5NN016 -      IO91WM\n",
       {HistorySource::cabrillo, {{"SM5ABC/MM", "IO91WM", on(2026, 9, 5), "2m"}}, {}, 0}},
      {"Cabrillo of a multi-transmitter log",
       "START-OF-LOG: 3.0\nQSO: 1.2G CW 2026-09-05 2350 SM0XYZ 599 001 JO89XJ ES1AB 599 002 "
       "KO29HK 1\n",
       {HistorySource::cabrillo, {{"ES1AB", "KO29HK", on(2026, 9, 5), "23cm"}}, {}, 0}},
      {"ADIF without a header, CR LF",
       "<CALL:5>OH2AB<QSO_DATE:8>20260905<GRIDSQUARE:6>KP20LE<BAND:2>2M<EOR>\r\n",
       {HistorySource::adif, {oh2ab_on_2m}, {}, 0}},
      {"ADIF dated by a six-digit QSO_DATE or by QSO_DATE_OFF",
       "<CALL:5>OH2AB<QSO_DATE:6>260905<GRIDSQUARE:4>KP20<EOR>\n"
       "<CALL:5>DL1XX<QSO_DATE_OFF:8>20260905<GRIDSQUARE:4>JO62<EOR>\n",
       {HistorySource::adif, {}, {{1, "no date"}, {2, "no date"}}, 0}},
      {"ADIF with a damaged record among whole ones",
       "<ADIF_VER:5>3.1.4<EOH>\n"
       "<CALL:5>OH2AB<QSO_DATE:8>20260905<GRIDSQUARE:40>KP20<EOR>\n"
       "<CALL:5>DL1XX<QSO_DATE:8>20260905<GRIDSQUARE:4>JO62<FREQ:6>144.30<EOR>\n"
       "<CALL:5>F1ABC<QSO_DATE:8>20260905<GRIDSQUARE:4>JN18",
       {HistorySource::adif,
        {{"DL1XX", "JO62", on(2026, 9, 5), "2m"}},
        {{2, "a field whose length runs past its record"}, {4, "a record without <EOR>"}},
        0}},
      {"ADX",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX>\n"
       "<HEADER><ADIF_VER>3.1.4</ADIF_VER></HEADER>\n<RECORDS>\n"
       "<RECORD><CALL>OH2AB</CALL><QSO_DATE>20260905</QSO_DATE>"
       "<GRIDSQUARE>KP20LE</GRIDSQUARE><FREQ>144.300</FREQ></RECORD>\n"
       "<RECORD><CALL>DL1XX</CALL><QSO_DATE>20260905</QSO_DATE></RECORD>\n"
       "<record><call>sm5abc</call><qso_date>2026095</qso_date></record>\n"
       "</RECORDS>\n</ADX>\n",
       {HistorySource::adx, {oh2ab_on_2m}, {{7, "no date"}}, 1}},
      {"a call list of commas, semicolons, blanks and names",
       "SM5ABC, JO89AB\r\nDL1XYZ;JO62QM;20240701\r\nOH2XX , Pekka , KP20LE\r\n"
       "G4ABC Anna Smith IO91 20230612 B\r\nF1ABC Jean\r\n",
       {HistorySource::call_list,
        {{"SM5ABC", "JO89AB", kFileDate, ""},
         {"DL1XYZ", "JO62QM", on(2024, 7, 1), ""},
         {"OH2XX", "KP20LE", kFileDate, ""},
         {"G4ABC", "IO91", on(2023, 6, 12), "B"}},
        {},
        1}},
      {"a call table's body without its !!Order!! line",
       "SM5ABC,Anna,JO89AB,,\nDL1XYZ,,JO62QM\n",
       {HistorySource::call_list,
        {{"SM5ABC", "JO89AB", kFileDate, ""}, {"DL1XYZ", "JO62QM", kFileDate, ""}},
        {},
        0}},
      {"calls of three and fifteen characters, and words that are no call",
       "W1W FN31\nOH2ABCDEFGHIJK9 KP20\nOH2ABCDEFGHIJK9X KP20\nSM5ABC/ JO89\nCALL JO89\n"
       "W1//P FN31\n/W1AW FN31\n",
       {HistorySource::call_list,
        {{"W1W", "FN31", kFileDate, ""}, {"OH2ABCDEFGHIJK9", "KP20", kFileDate, ""}},
        {{3, "no call"}, {4, "no call"}, {5, "no call"}, {6, "no call"}, {7, "no call"}},
        0}},
      {"a line longer than a reader reads",
       "SM5ABC JO89AB\n" + std::string(kLongestImportedLine + 1, 'x') + "\nDL1XYZ JO62QM\n",
       {HistorySource::call_list,
        {{"SM5ABC", "JO89AB", kFileDate, ""}, {"DL1XYZ", "JO62QM", kFileDate, ""}},
        {{2, "longer than 4096 bytes"}},
        0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text_kind(c.text), c.expected.source);
    expect_read(read_history_text(c.text, kFileDate), c.expected);
  }
}

TEST(HistoryImport, AnAdxFileThatIsNoXmlIsNamed) {
  const ImportedFile file = read_history_text(
      "<?xml version=\"1.0\"?>\n<ADX><RECORDS><RECORD><CALL>OH2AB</CALL>\n", kFileDate);
  EXPECT_EQ(file.source, HistorySource::adx);
  EXPECT_TRUE(file.entries.empty());
  ASSERT_EQ(file.unread.size(), 1u);
  EXPECT_TRUE(file.unread[0].reason.starts_with("not XML: ")) << file.unread[0].reason;
}

// Found by the fuzz target: a second byte-order mark is text of the file,
// and the kind read is the kind told.
TEST(HistoryImport, TheKindReadIsTheKindTold) {
  const std::string twice = "\xEF\xBB\xBF\xEF\xBB\xBF[REG1TEST;1]\n";
  EXPECT_EQ(read_history_text(twice, kFileDate).source, text_kind(twice));
}

// The plain call the files write is the call the history learns.
TEST(HistoryImport, ATypedCallIsLearnedAsItsPlainCall) {
  const std::string call = platform::cp437::from_utf8("sm5åäö");
  const QsoView qso{144, call, 10.0, "59", "59", "jo89ab", "SSB", ""};
  const auto entry = learned_from(qso, on(2026, 9, 5));
  ASSERT_TRUE(entry);
  EXPECT_EQ(*entry, (HistoryEntry{"SM5AAO", "JO89AB", on(2026, 9, 5), "2m"}));
}

}  // namespace
}  // namespace contest
