// One table log through the three writers, each file read back by the
// test's own reader of its format: every report shape in its mode, a
// missing serial, missing and bad locators, an empty report, Swedish letters
// in the name, the address, the notes and a call, a lowercase call; the
// Cabrillo log also for an ARRL VHF contest, ARRL-222 and each kind of section.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "contest/exchange/cabrillo_file.hpp"
#include "contest/exchange/edi_file.hpp"
#include "contest/exchange/exchange_export.hpp"
#include "contest/exchange/exchange_log_fixture.hpp"
#include "contest/exchange/exchange_readers.hpp"
#include "contest/log/amateur_bands.hpp"
#include "platform/cp437.hpp"
#include "station/config_file.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

using namespace std::chrono;
using platform::cp437::from_utf8;

constexpr const char* kHome = "JO89XJ";

// A QSO of the table and what every file must give back of it.
struct Row {
  QsoRecord record;
  std::string call;
  std::string sent;  // the report, "" for none
  std::string sent_serial;
  std::string received;
  std::string received_serial;
  std::string grid;   // the locator when it decodes (4 or 6 characters), else ""
  std::string notes;  // in plain letters
};

const std::vector<Row> kTable = {
    {{144, "SM5AAA", 10.00, "-10", "-12", "JO99BM", "FT8", ""},
     "SM5AAA",
     "-10",
     "",
     "-12",
     "",
     "JO99BM",
     ""},
    {{144, "OH2AB", 10.05, "+05", "+03 7", "KP20LE", "FT4", ""},
     "OH2AB",
     "+05",
     "",
     "+03",
     "007",
     "KP20LE",
     ""},
    {{144, "DL1XX", 10.10, "595003", "595012", "JO50VI", "SSTV", ""},
     "DL1XX",
     "595",
     "003",
     "595",
     "012",
     "JO50VI",
     ""},
    {{144, "LA1AB", 10.15, "59A001", "59A002", "JP50AA", "SSB", ""},
     "LA1AB",
     "59A",
     "001",
     "59A",
     "002",
     "JP50AA",
     ""},
    {{144, "ES1AB", 10.20, "59A012", "59A013", "KO29HK", "CW", ""},
     "ES1AB",
     "59A",
     "012",
     "59A",
     "013",
     "KO29HK",
     ""},
    {{144, "OZ1ABC", 10.25, "5NN", "5NN", "JO65HP", "CW", ""},
     "OZ1ABC",
     "5NN",
     "",
     "5NN",
     "",
     "JO65HP",
     ""},
    {{144, "SM6XYZ", 10.30, "599A", "599A", "JO57XQ", "CW", ""},
     "SM6XYZ",
     "599A",
     "",
     "599A",
     "",
     "JO57XQ",
     ""},
    {{144, "SM7AAA", 10.35, "59", "59", "JO65MJ", "SSB", ""},
     "SM7AAA",
     "59",
     "",
     "59",
     "",
     "JO65MJ",
     ""},
    {{144, "SM3BBB", 10.40, "59004", "59005", "", "SSB", ""},
     "SM3BBB",
     "59",
     "004",
     "59",
     "005",
     "",
     ""},
    {{144, "SM2CCC", 10.45, "59006", "59007", "ZZ99ZZ", "SSB", ""},
     "SM2CCC",
     "59",
     "006",
     "59",
     "007",
     "",
     ""},
    {{144, "SM4DDD", 10.50, "", "      ", "JO79LB", "SSB", ""},
     "SM4DDD",
     "",
     "",
     "",
     "",
     "JO79LB",
     ""},
    {{144, from_utf8("SM0ÅÄÖ"), 10.55, "59008", "59009", "JO89XK", "SSB", from_utf8("tnx Åke")},
     "SM0AAO",
     "59",
     "008",
     "59",
     "009",
     "JO89XK",
     "tnx Ake"},
    {{144, "sm5low", 11.00, "59010", "59011", "jo89xj", "SSB", ""},
     "SM5LOW",
     "59",
     "010",
     "59",
     "011",
     "JO89XJ",
     ""},
    {{144, "SM1FFF", 11.05, "579042", "589043", "JO59", "RTTY", ""},
     "SM1FFF",
     "579",
     "042",
     "589",
     "043",
     "JO59",
     ""},
    {{144, "SM3EEE", 11.10, "59a", "59a014", "JO77", "SSB", ""},
     "SM3EEE",
     "59A",
     "",
     "59A",
     "014",
     "JO77",
     ""},
};

std::string swedish_station() {
  return testing_support::config_image(
      {from_utf8("Åsa Öberg"), "SM0XYZ", from_utf8("Storgatan 1, Växjö"), kHome, "FT-1000 HF",
       "Dipole", "IC-275 VHF", "9 el Yagi", "IC-475 UHF", "21 el Yagi", "SHF transverter",
       "Dish 60 cm", "62", "14", "1", "4", "0"});
}

ExportOutcome exported(ExchangeFormat format, const std::string& contest = "NAC 144",
                       const std::string& section = "SO") {
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", swedish_station());
  std::vector<QsoRecord> records;
  for (const auto& row : kTable) records.push_back(row.record);
  machine.write_file("QTHREC.REC", log_of(records));
  station::ConfigFile config(machine.files, machine.file_system);
  ExportAnswers answers = exchange_answers(format);
  answers.contest = contest;
  answers.section = section;
  const ExportOutcome outcome =
      prepare_export(machine.files, machine.file_system, config, answers, sys_days{2026y / 9 / 6});
  EXPECT_FALSE(outcome.problem);
  return outcome;
}

std::string or_dash(const std::string& value) {
  return value.empty() ? "-" : value;
}

TEST(ExchangeTableLog, EdiHoldsEveryFieldWithinItsLimits) {
  const EdiLog edi = read_edi(exported(ExchangeFormat::edi).file.text);
  EXPECT_EQ(edi.header.at("RName"), "Asa Oberg");
  EXPECT_EQ(edi.header.at("PAdr1"), "Storgatan 1, Vaxjo");
  EXPECT_EQ(edi.header.at("RAdr1"), "Storgatan 1, Vaxjo");
  ASSERT_EQ(edi.records.size(), kTable.size());
  std::vector<std::string> remarks;
  for (size_t i = 0; i < kTable.size(); ++i) {
    const Row& row = kTable[i];
    const auto& f = edi.records[i];
    // A report longer than the RST field's three characters stands in the remarks, whole.
    const auto rst = [](const std::string& report) { return report.size() <= 3 ? report : ""; };
    EXPECT_EQ((std::vector<std::string>{f[2], f[4], f[5], f[6], f[7], f[9]}),
              (std::vector<std::string>{row.call, rst(row.sent), row.sent_serial, rst(row.received),
                                        row.received_serial, row.grid.size() >= 4 ? row.grid : ""}))
        << row.call;
    if (row.sent.size() > 3 || row.received.size() > 3) {
      remarks.push_back(f[0] + " " + f[1] + " " + row.call + ": report sent " + row.sent +
                        ", received " + row.received);
    }
  }
  EXPECT_EQ(remarks,
            std::vector<std::string>{"260905 1030 SM6XYZ: report sent 599A, received 599A"});
  EXPECT_EQ(edi.remarks, remarks);
}

TEST(ExchangeTableLog, CabrilloReadsAlikeByTokensAndByColumns) {
  const CabrilloLog log = read_cabrillo(exported(ExchangeFormat::cabrillo).file.text);
  EXPECT_EQ(log.tags.at("NAME").front(), "Asa Oberg");
  EXPECT_EQ(log.tags.at("ADDRESS").front(), "Storgatan 1, Vaxjo");
  ASSERT_EQ(log.qso_lines.size(), kTable.size());
  for (size_t i = 0; i < kTable.size(); ++i) {
    const Row& row = kTable[i];
    const std::string& line = log.qso_lines[i];
    const auto tokens = cabrillo_by_tokens(line, kReportSerialGrid);
    ASSERT_EQ(tokens.size(), 12u) << line;
    EXPECT_EQ(tokens, cabrillo_by_columns(line, kReportSerialGrid)) << line;
    EXPECT_EQ((std::vector<std::string>(tokens.begin() + 4, tokens.end())),
              (std::vector<std::string>{"SM0XYZ", or_dash(row.sent), or_dash(row.sent_serial),
                                        kHome, row.call, or_dash(row.received),
                                        or_dash(row.received_serial), or_dash(row.grid)}))
        << line;
  }
}

TEST(ExchangeTableLog, GridContestsExchangeTheGridAlone) {
  for (const auto& [contest, grid_length] : {std::pair{"ARRL-VHF-SEP", 4u},
                                             {"arrl vhf jun", 4u},
                                             {"ARRL-VHF-JAN", 4u},
                                             {"ARRL-UHF-AUG", 4u},
                                             {"CQ-VHF", 4u},
                                             {"ARRL-222", 6u},
                                             {"ARRL-10-GHZ", 6u}}) {
    const CabrilloLog log = read_cabrillo(exported(ExchangeFormat::cabrillo, contest).file.text);
    EXPECT_EQ(log.tags.at("CONTEST").front(), cabrillo_contest_id(contest));
    ASSERT_EQ(log.qso_lines.size(), kTable.size());
    for (size_t i = 0; i < kTable.size(); ++i) {
      const Row& row = kTable[i];
      const std::string& line = log.qso_lines[i];
      const auto tokens = cabrillo_by_tokens(line, kGridOnly);
      EXPECT_EQ(tokens, cabrillo_by_columns(line, kGridOnly)) << line;
      EXPECT_EQ((std::vector<std::string>(tokens.begin() + 4, tokens.end())),
                (std::vector<std::string>{"SM0XYZ", std::string(kHome).substr(0, grid_length),
                                          row.call, or_dash(row.grid.substr(0, grid_length))}))
          << contest << ": " << line;
    }
  }
}

TEST(ExchangeTableLog, TheEmeContestExchangesTheReportAlone) {
  const CabrilloLog log = read_cabrillo(exported(ExchangeFormat::cabrillo, "ARRL-EME").file.text);
  ASSERT_EQ(log.qso_lines.size(), kTable.size());
  for (size_t i = 0; i < kTable.size(); ++i) {
    const Row& row = kTable[i];
    const std::string& line = log.qso_lines[i];
    const auto tokens = cabrillo_by_tokens(line, kReportOnly);
    // A report wider than the column pushes the next field on, one blank after it.
    if (row.sent.size() <= 3 && row.received.size() <= 3) {
      EXPECT_EQ(tokens, cabrillo_by_columns(line, kReportOnly)) << line;
    }
    EXPECT_EQ(
        (std::vector<std::string>(tokens.begin() + 4, tokens.end())),
        (std::vector<std::string>{"SM0XYZ", or_dash(row.sent), row.call, or_dash(row.received)}))
        << line;
  }
}

TEST(ExchangeTableLog, AdifHoldsEveryFieldInItsByteLength) {
  const std::string text = exported(ExchangeFormat::adif).file.text;
  AdifRecord header;
  const auto records = read_adif(text, header);
  ASSERT_EQ(records.size(), kTable.size());
  for (size_t i = 0; i < kTable.size(); ++i) {
    const Row& row = kTable[i];
    const AdifRecord& fields = records[i];
    // A field the log lacks is left out.
    const auto field = [&fields](const std::string& name) {
      const auto found = fields.find(name);
      return found == fields.end() ? std::string() : found->second;
    };
    EXPECT_EQ(
        (std::vector<std::string>{field("CALL"), field("RST_SENT"), field("STX"), field("RST_RCVD"),
                                  field("SRX"), field("GRIDSQUARE"), field("NOTES")}),
        (std::vector<std::string>{row.call, row.sent, row.sent_serial, row.received,
                                  row.received_serial, row.grid, row.notes}))
        << row.call;
  }
}

// Cabrillo's categories of the sections an operator types; the EDI file
// keeps the section as typed.
TEST(ExchangeTableLog, SectionsBecomeCabrilloCategories) {
  const struct {
    const char* section;
    const char* category;
    const char* transmitter;  // "" when not written
    const char* time;
  } cases[] = {
      {"MOMB", "MULTI-OP", "ONE", ""},
      {"MULTI", "MULTI-OP", "ONE", ""},
      {"multi 6h", "MULTI-OP", "ONE", "6-HOURS"},
      {"M/S", "MULTI-OP", "ONE", ""},
      {"SO", "SINGLE-OP", "", ""},
      {"SINGLE", "SINGLE-OP", "", ""},
      {"CHECKLOG", "CHECKLOG", "", ""},
      {"6H", "SINGLE-OP", "", "6-HOURS"},
      {"", "SINGLE-OP", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cabrillo_operator_category(c.section), c.category) << c.section;
    const CabrilloLog log =
        read_cabrillo(exported(ExchangeFormat::cabrillo, "NAC 144", c.section).file.text);
    const auto tag = [&log](const std::string& name) {
      const auto found = log.tags.find(name);
      return found == log.tags.end() ? std::string() : found->second.front();
    };
    EXPECT_EQ(tag("CATEGORY-OPERATOR"), c.category) << c.section;
    EXPECT_EQ(tag("CATEGORY-TRANSMITTER"), c.transmitter) << c.section;
    EXPECT_EQ(tag("CATEGORY-TIME"), c.time) << c.section;
  }
  EXPECT_EQ(read_edi(exported(ExchangeFormat::edi, "NAC 144", "MOMB").file.text).header.at("PSect"),
            "MOMB");
}

// The EDI file of a band is named by the band's usual MHz, as the README promises.
TEST(ExchangeTableLog, EdiFilesAreNamedByTheBand) {
  const std::pair<int, const char*> kNames[] = {
      {50, "50"},       {70, "70"},       {145, "144"},     {433, "432"},
      {1296, "1296"},   {2320, "2320"},   {3400, "3400"},   {5760, "5760"},
      {10368, "10368"}, {24048, "24048"}, {47088, "47088"},
  };
  for (const auto& [mhz, name] : kNames) {
    ASSERT_NE(band_of(mhz), nullptr) << mhz;
    EXPECT_EQ(edi_band_name(*band_of(mhz)), name) << mhz;
  }
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", swedish_station());
  machine.write_file("QTHREC.REC",
                     log_of({{1240, "OH2AB", 10.00, "59", "59", "KP20LE", "SSB", ""}}));
  station::ConfigFile config(machine.files, machine.file_system);
  ExportAnswers answers = exchange_answers(ExchangeFormat::edi);
  answers.band.clear();
  EXPECT_EQ(prepare_export(machine.files, machine.file_system, config, answers, {}).file_name,
            "260905-1296.EDI");
}

}  // namespace
}  // namespace contest
