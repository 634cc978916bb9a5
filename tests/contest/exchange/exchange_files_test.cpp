// The exchange files of a small log, read back by readers of the test's own
// and compared QSO by QSO with the log; distances recomputed here from the
// locators; and each file against its hand-checked golden file.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <numbers>

#include "contest/exchange/exchange_export.hpp"
#include "contest/exchange/exchange_log_fixture.hpp"
#include "contest/exchange/exchange_readers.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/side_file.hpp"
#include "station/config_file.hpp"
#include "support/golden_file.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

using namespace std::chrono;

constexpr sys_seconds kCreated = sys_days{2026y / 9 / 6} + 10h + 11min + 12s;

ExportOutcome exported_with(const ExportAnswers& answers, const std::vector<QsoRecord>& log,
                            const std::string& config_image = station_config()) {
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", config_image);
  machine.write_file("QTHREC.REC", log_of(log));
  station::ConfigFile config(machine.files, machine.file_system);
  return prepare_export(machine.files, machine.file_system, config, answers, kCreated);
}

ExportOutcome exported(ExchangeFormat format, const std::vector<QsoRecord>& log = kExchangeLog) {
  return exported_with(exchange_answers(format), log);
}

// The centre of a six-character locator and the great circle on the IARU sphere.
struct Point {
  double lon, lat;
};
Point centre(const std::string& l) {
  return {(l[0] - 'A') * 20.0 + (l[2] - '0') * 2.0 + (l[4] - 'A') / 12.0 + 1 / 24.0 - 180,
          (l[1] - 'A') * 10.0 + (l[3] - '0') * 1.0 + (l[5] - 'A') / 24.0 + 1 / 48.0 - 90};
}
double sphere_km(const std::string& a, const std::string& b) {
  const double r = std::numbers::pi / 180;
  const Point p = centre(a), q = centre(b);
  const double h =
      std::pow(std::sin((q.lat - p.lat) * r / 2), 2) +
      std::cos(p.lat * r) * std::cos(q.lat * r) * std::pow(std::sin((q.lon - p.lon) * r / 2), 2);
  return 2 * 6371.291 * std::asin(std::sqrt(h));
}
constexpr const char* kHome = "JO89XJ";

TEST(ExchangeFiles, MatchTheirHandCheckedGoldenFiles) {
  for (const auto& [format, name] : {std::pair{ExchangeFormat::edi, "exchange.EDI"},
                                     std::pair{ExchangeFormat::cabrillo, "exchange.CBR"},
                                     std::pair{ExchangeFormat::adif, "exchange.ADI"}}) {
    const ExportOutcome outcome = exported(format);
    ASSERT_FALSE(outcome.problem) << name;
    EXPECT_EQ(outcome.file.text, golden(name)) << name;
    for (const char c : outcome.file.text) {
      ASSERT_LT(static_cast<unsigned char>(c), 128) << name << " is 7-bit ASCII";
    }
  }
}

// The QSOs of the 2 m band in file order: call, date, time, RST and serial
// sent and received, WWL, points (0 for the duplicate and the incomplete ones).
struct EdiQso {
  std::string date, time, call, mode, rst_s, nr_s, rst_r, nr_r, wwl, new_square, dupe;
};
const std::vector<EdiQso> kEdiQsos = {
    {"260905", "2350", "OH2AB", "1", "59", "001", "59", "002", "KP20LE", "N", ""},
    {"260905", "2358", "SM5ABC/P", "2", "599", "001", "599", "010", "JO89XJ", "N", ""},
    {"260906", "0007", "SM5ABC", "1", "59", "003", "59", "012", "JO89XJ", "", "D"},
    {"260905", "2357", "LA1AB", "1", "59", "004", "59", "", "JO59", "", ""},
    {"260906", "0030", "DL1XX", "0", "599", "005", "599", "006", "", "", ""},
    {"260906", "0050", "ES1AB", "2", "59A", "", "59A", "", "KO29HK", "N", ""},
    {"260906", "0100", "OZ1ABC", "0", "59", "006", "59", "020", "JO65HP", "N", ""},
};

TEST(ExchangeFiles, EdiHoldsOneBandWithItsHeaderAndQsoRecords) {
  const ExportOutcome outcome = exported(ExchangeFormat::edi);
  ASSERT_FALSE(outcome.problem);
  EXPECT_EQ(outcome.file_name, "260905-144.EDI");
  const EdiLog edi = read_edi(outcome.file.text);
  EXPECT_TRUE(edi.remarks.empty());
  ASSERT_EQ(edi.records.size(), kEdiQsos.size());
  EXPECT_TRUE(outcome.file.text.ends_with("[END;ZEPRAN 4.2]\r\n"));

  long points = 0, longest = 0;
  for (size_t i = 0; i < kEdiQsos.size(); ++i) {
    const auto& fields = edi.records[i];
    const EdiQso& want = kEdiQsos[i];
    EXPECT_EQ(
        (std::vector<std::string>{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                                  fields[6], fields[7], fields[9], fields[12], fields[14]}),
        (std::vector<std::string>{want.date, want.time, want.call, want.mode, want.rst_s, want.nr_s,
                                  want.rst_r, want.nr_r, want.wwl, want.new_square, want.dupe}))
        << "QSO " << i + 1;
    const bool counts = want.dupe.empty() && want.wwl.size() == 6;
    const long km = counts ? static_cast<long>(std::floor(sphere_km(kHome, want.wwl))) + 1 : 0;
    EXPECT_EQ(fields[10], std::to_string(km)) << "points of QSO " << i + 1;
    points += km;
    longest = std::max(longest, km);
  }
  auto header = edi.header;
  EXPECT_EQ(header["TDate"], "20260905;20260906");
  EXPECT_EQ(header["PBand"], "145 MHz");
  EXPECT_EQ(header["PWWLo"], kHome);
  EXPECT_EQ(header["CQSOs"], "4;1");
  EXPECT_EQ(header["CQSOP"], std::to_string(points));
  EXPECT_EQ(header["CToSc"], std::to_string(points));
  EXPECT_EQ(header["CWWLs"], "4;0;1");
  EXPECT_EQ(header["CODXC"], "OZ1ABC;JO65HP;" + std::to_string(longest));
  EXPECT_EQ(header["MOpe1"] + ";" + header["MOpe2"], "SM0AAA;SM0BBB") << "the others only";
  EXPECT_EQ(header["STXEq"], "IC-275 VHF") << "the VHF rig";
  EXPECT_EQ(header["PAdr1"], "Storgatan 1, 352 30 Vaxjo") << "in plain letters";
  EXPECT_EQ(outcome.file.other_bands, 2);
}

// A Cabrillo tag's lines (ADDRESS may come again) joined by " | ".
std::optional<std::string> joined_tag(const CabrilloLog& log, const std::string& name) {
  const auto found = log.tags.find(name);
  if (found == log.tags.end()) return std::nullopt;
  std::string joined;
  for (const auto& value : found->second) joined += (joined.empty() ? "" : " | ") + value;
  return joined;
}

TEST(ExchangeFiles, CabrilloListsQsosInTimeOrderEveryColumnOnEveryLine) {
  const ExportOutcome outcome = exported(ExchangeFormat::cabrillo);
  ASSERT_FALSE(outcome.problem);
  const CabrilloLog log = read_cabrillo(outcome.file.text);
  const auto tag = [&log](const std::string& name) {
    const auto found = log.tags.find(name);
    return found == log.tags.end() ? std::string() : found->second.front();
  };
  EXPECT_EQ(tag("CONTEST"), "NAC-144-432");
  EXPECT_EQ(tag("CATEGORY-OPERATOR"), "MULTI-OP");
  EXPECT_EQ(tag("CATEGORY-TRANSMITTER"), "ONE");
  EXPECT_EQ(tag("CATEGORY-TIME"), "6-HOURS");
  EXPECT_EQ(tag("CATEGORY-POWER"), "LOW");
  EXPECT_EQ(tag("CATEGORY-BAND"), "ALL");
  EXPECT_EQ(tag("CATEGORY-MODE"), "MIXED");
  EXPECT_EQ(tag("ADDRESS"), "Storgatan 1, 352 30 Vaxjo");
  std::vector<std::vector<std::string>> qsos;
  for (const auto& line : log.qso_lines) {
    qsos.push_back(cabrillo_by_tokens(line, kReportSerialGrid));
    EXPECT_EQ(qsos.back(), cabrillo_by_columns(line, kReportSerialGrid)) << line;
  }
  ASSERT_EQ(qsos.size(), 9u);
  // Time order: LA1AB, typed late, comes before SM5ABC/P; a value the log
  // lacks is "-", and the HF QSO has the grid columns too.
  const std::vector<std::vector<std::string>> some = {
      {"144", "PH", "2026-09-05", "2350", "SM0XYZ", "59", "001", kHome, "OH2AB", "59", "002",
       "KP20LE"},
      {"144", "PH", "2026-09-05", "2357", "SM0XYZ", "59", "004", kHome, "LA1AB", "59", "-", "JO59"},
      {"432", "FM", "2026-09-06", "0005", "SM0XYZ", "59", "002", kHome, "SM5ABC", "59", "011",
       "JO99BM"},
      {"144", "DG", "2026-09-06", "0030", "SM0XYZ", "599", "005", kHome, "DL1XX", "599", "006",
       "-"},
      {"144", "CW", "2026-09-06", "0050", "SM0XYZ", "59A", "-", kHome, "ES1AB", "59A", "-",
       "KO29HK"},
      {"14000", "CW", "2026-09-06", "0110", "SM0XYZ", "599", "007", kHome, "W1AW", "599", "100",
       "FN31PR"},
  };
  EXPECT_EQ(qsos[0], some[0]);
  EXPECT_EQ(qsos[1], some[1]);
  EXPECT_EQ(qsos[3], some[2]);
  EXPECT_EQ(qsos[5], some[3]);
  EXPECT_EQ(qsos[6], some[4]);
  EXPECT_EQ(qsos[8], some[5]);
  for (size_t i = 1; i < qsos.size(); ++i) {
    EXPECT_LE(qsos[i - 1][2] + qsos[i - 1][3], qsos[i][2] + qsos[i][3]) << "time order";
  }
}

TEST(ExchangeFiles, AdifHoldsEveryQsoInFileOrderWithItsSphereDistance) {
  const ExportOutcome outcome = exported(ExchangeFormat::adif);
  ASSERT_FALSE(outcome.problem);
  AdifRecord header;
  auto records = read_adif(outcome.file.text, header);
  EXPECT_EQ(header["ADIF_VER"], "3.1.4");
  EXPECT_EQ(header["PROGRAMID"], "ZEPRAN");
  EXPECT_EQ(header["CREATED_TIMESTAMP"], "20260906 101112");
  // The log less the band outside the table and the QSO without time.
  std::vector<QsoRecord> written;
  for (const auto& r : kExchangeLog) {
    if (r.band_mhz != 150 && !r.call_sign.empty()) written.push_back(r);
  }
  ASSERT_EQ(records.size(), written.size());
  const std::vector<std::string> dates = {"20260905", "20260905", "20260906",
                                          "20260906", "20260905", "20260906",
                                          "20260906", "20260906", "20260906"};
  for (size_t i = 0; i < records.size(); ++i) {
    auto fields = records[i];
    EXPECT_EQ(fields["CALL"], written[i].call_sign);
    EXPECT_EQ(fields["QSO_DATE"], dates[i]) << fields["CALL"];
    EXPECT_EQ(fields["MY_GRIDSQUARE"], kHome);
    EXPECT_EQ(fields["STATION_CALLSIGN"], "SM0XYZ");
    EXPECT_EQ(fields["CONTEST_ID"], "NAC-144-432");
    if (written[i].locator.size() == 6 && written[i].locator != "ZZ99ZZ") {
      EXPECT_NEAR(std::stod(fields["DISTANCE"]), sphere_km(kHome, written[i].locator), 0.051)
          << fields["CALL"];
    } else {
      EXPECT_EQ(fields.count("DISTANCE"), 0u) << fields["CALL"];
    }
  }
  EXPECT_EQ(records[4]["MODE"] + "/" + records[4]["SUBMODE"], "SSB/USB");
  EXPECT_EQ(records[4].count("SRX"), 0u) << "a report without serial";
  EXPECT_EQ(records[5]["MODE"] + "/" + records[5]["SUBMODE"], "PSK/PSK31");
  EXPECT_EQ(records[6].count("STX"), 0u) << "the aurora report has no serial";
  EXPECT_EQ(records[6]["RST_SENT"], "59A");
  EXPECT_EQ(records[7].count("MODE"), 0u);
  EXPECT_EQ(records[7]["NOTES"], "Mode FOO; tnx");
  EXPECT_EQ(records[8]["BAND"], "20m");
  EXPECT_EQ(outcome.file.unknown_modes, 1);
}

// The side file's stored moments date the QSOs it holds; a QSO it lost takes
// the date rule from the ones before it.
TEST(ExchangeFiles, TheStoredDateWinsOverTheDateRule) {
  const std::vector<QsoRecord> log = {
      {144, "OH2AB", 23.58, "59001 ", "59002 ", "KP20LE", "SSB", ""},
      {144, "SM5ABC", 0.03, "59002 ", "59011 ", "JO99BM", "SSB", ""},
      {144, "LA1AB", 0.10, "59003 ", "59012 ", "JO59JW", "SSB", ""},
  };
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", station_config());
  machine.write_file("QTHREC.REC", log_of(log));
  // Stored 2026-09-06 00:01 (the QSO of 23.58 is of the day before) and
  // 2026-09-07 00:04, a day later than the date rule would put it.
  const int64_t sept6 = sys_seconds{sys_days{2026y / 9 / 6}}.time_since_epoch().count();
  machine.write_file(kIdentitiesName, side_file_of({side_entry(log[0], 1, sept6 + 60),
                                                    side_entry(log[1], 2, sept6 + 86400 + 240)}));
  station::ConfigFile config(machine.files, machine.file_system);
  const ExportOutcome outcome = prepare_export(machine.files, machine.file_system, config,
                                               exchange_answers(ExchangeFormat::adif), kCreated);
  ASSERT_FALSE(outcome.problem);
  AdifRecord header;
  const auto records = read_adif(outcome.file.text, header);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].at("QSO_DATE"), "20260905");
  EXPECT_EQ(records[1].at("QSO_DATE"), "20260907");
  EXPECT_EQ(records[2].at("QSO_DATE"), "20260907");
  // The export changes neither file.
  EXPECT_EQ(machine.read_file("QTHREC.REC"), log_of(log));
  EXPECT_EQ(side_entries(machine.read_file(kIdentitiesName)).size(), 2u);
}

// A call or report typed with the format's own separator in it (a blank, or
// a control code folded to one) would shift every later column.
TEST(ExchangeFiles, TypedSeparatorsKeepTheColumnsOfARecord) {
  const std::vector<QsoRecord> log = {
      {144, "SM5;ABC", 12.00, "5 9001", "59;002", "JO89XJ", "CW", ""},
      {144,
       "SM5 \x01"
       "AB",
       12.10, "59003", "59004", "JO89XJ", "SSB", ""},
  };
  const EdiLog edi = read_edi(exported(ExchangeFormat::edi, log).file.text);
  ASSERT_EQ(edi.records.size(), 2u);
  const auto& first = edi.records[0];
  // Neither report has CW's shape, so each stays whole: too long for the RST
  // field, it stands in the remarks.
  EXPECT_EQ((std::vector<std::string>{first[2], first[4], first[5], first[6], first[7]}),
            (std::vector<std::string>{"SM5ABC", "", "", "", ""}));
  EXPECT_EQ(edi.remarks,
            std::vector<std::string>{"260905 1200 SM5ABC: report sent 5 9001, received 59002"});
  EXPECT_EQ(edi.records[1][2], "SM5AB");

  const CabrilloLog cabrillo = read_cabrillo(exported(ExchangeFormat::cabrillo, log).file.text);
  ASSERT_EQ(cabrillo.qso_lines.size(), 2u);
  std::vector<std::vector<std::string>> qsos;
  for (const auto& line : cabrillo.qso_lines) {
    qsos.push_back(cabrillo_by_tokens(line, kReportSerialGrid));
  }
  EXPECT_EQ(qsos[0], (std::vector<std::string>{"144", "CW", "2026-09-05", "1200", "SM0XYZ", "59001",
                                               "-", kHome, "SM5;ABC", "59;002", "-", "JO89XJ"}));
  EXPECT_EQ(qsos[1][8], "SM5AB");
}

// Empty in EDI, left out in ADIF, "-" in Cabrillo: never an invented report.
TEST(ExchangeFiles, AnEmptyReportIsWrittenAlikeInAllThree) {
  const std::vector<QsoRecord> log = {
      {144, "SM5ABC", 12.00, "", "  ", "JO89XJ", "CW", ""},
      {144, "OH2XY", 12.10, "", "", "JO89XJ", "SSB", ""},
  };
  const EdiLog edi = read_edi(exported(ExchangeFormat::edi, log).file.text);
  ASSERT_EQ(edi.records.size(), 2u);
  for (const auto& record : edi.records) {
    EXPECT_EQ(record[4] + record[5] + record[6] + record[7], "") << record[2];
  }
  const CabrilloLog cabrillo = read_cabrillo(exported(ExchangeFormat::cabrillo, log).file.text);
  ASSERT_EQ(cabrillo.qso_lines.size(), 2u);
  EXPECT_EQ(cabrillo_by_tokens(cabrillo.qso_lines[0], kReportSerialGrid),
            (std::vector<std::string>{"144", "CW", "2026-09-05", "1200", "SM0XYZ", "-", "-", kHome,
                                      "SM5ABC", "-", "-", "JO89XJ"}));
  EXPECT_EQ(cabrillo_by_tokens(cabrillo.qso_lines[1], kReportSerialGrid)[5], "-");
  AdifRecord header;
  for (const auto& record : read_adif(exported(ExchangeFormat::adif, log).file.text, header)) {
    EXPECT_EQ(record.count("RST_SENT") + record.count("RST_RCVD"), 0u) << record.at("CALL");
  }
}

TEST(ExchangeFiles, CabrilloHeaderFollowsTheAnswers) {
  const auto with = [](auto change) {
    ExportAnswers answers = exchange_answers(ExchangeFormat::cabrillo);
    change(answers);
    return answers;
  };
  const auto power = [&](const char* watts) {
    return with([watts](ExportAnswers& a) { a.power = watts; });
  };
  const auto section = [&](const char* text) {
    return with([text](ExportAnswers& a) { a.section = text; });
  };
  const auto contest = [&](const char* name) {
    return with([name](ExportAnswers& a) { a.contest = name; });
  };
  const struct {
    const char* what;
    ExportAnswers answers;
    const char* tag;
    std::optional<std::string> value;  // nothing: no such line
  } cases[] = {
      {"5 W", power("5"), "CATEGORY-POWER", "QRP"},
      {"10 W", power("10"), "CATEGORY-POWER", "LOW"},
      {"100 W", power("100"), "CATEGORY-POWER", "LOW"},
      {"101 W", power("101"), "CATEGORY-POWER", "HIGH"},
      {"10W", power("10W"), "CATEGORY-POWER", std::nullopt},
      {"-1", power("-1"), "CATEGORY-POWER", std::nullopt},
      {"8H", section("SINGLE 8H"), "CATEGORY-TIME", "8-HOURS"},
      {"16H, a time Cabrillo has not", section("SINGLE 16H"), "CATEGORY-TIME", std::nullopt},
      {"an ARRL contest", contest("ARRL 10 m"), "LOCATION", "DX"},
      {"another contest", contest("NAC 10 m"), "LOCATION", std::nullopt},
      {"a digit 0 in the name", contest("ARRL 10 m"), "CONTEST", "ARRL-10-M"},
      {"the operators' separators",
       with([](ExportAnswers& a) { a.operators = "SM0XYZ, sm0aaa;SM0BBB  SM0CCC"; }), "OPERATORS",
       "SM0XYZ SM0AAA SM0BBB SM0CCC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(joined_tag(read_cabrillo(exported_with(c.answers, kExchangeLog).file.text), c.tag),
              c.value);
  }

  // ADDRESS lines of at most 45 characters, broken between words.
  const std::string address45 = "Storgatan 12, 352 30 Vaxjo, Kronobergs lan xx";
  ASSERT_EQ(address45.size(), 45u);
  const auto address_of = [](const std::string& address) {
    const auto config =
        testing_support::config_image({"Ann", "SM0XYZ", address, "JO89XJ", "", "", "", "", "", "",
                                       "", "", "62", "14", "1", "4", "0"});
    return joined_tag(read_cabrillo(exported_with(exchange_answers(ExchangeFormat::cabrillo),
                                                  kExchangeLog, config)
                                        .file.text),
                      "ADDRESS");
  };
  EXPECT_EQ(address_of(address45), address45);
  EXPECT_EQ(address_of(address45 + "x"), "Storgatan 12, 352 30 Vaxjo, Kronobergs lan | xxx");
}

TEST(ExchangeFiles, ModesAsEachFormatNamesThem) {
  const auto one_qso = [](uint16_t band, const char* mode) {
    return std::vector<QsoRecord>{{band, "SM5ABC", 12.00, "59001 ", "59002 ", "JO99BM", mode, ""}};
  };
  const struct {
    const char* mode;
    const char* cabrillo;  // the QSO line's mode, then CATEGORY-MODE
    const char* category;
  } cabrillo[] = {{"AM", "PH", "SSB"},  {"RTTY", "RY", "RTTY"}, {"FM", "FM", "FM"},
                  {"LSB", "PH", "SSB"}, {"CW", "CW", "CW"},     {"FT8", "DG", "DIGI"}};
  for (const auto& c : cabrillo) {
    SCOPED_TRACE(c.mode);
    const auto log =
        read_cabrillo(exported(ExchangeFormat::cabrillo, one_qso(144, c.mode)).file.text);
    ASSERT_EQ(log.qso_lines.size(), 1u);
    EXPECT_EQ(cabrillo_by_tokens(log.qso_lines[0], kReportSerialGrid).at(1), c.cabrillo);
    EXPECT_EQ(joined_tag(log, "CATEGORY-MODE"), c.category);
  }

  // ADIF's mode and submode: FT4 is a submode of MFSK, FT8 and JT65 modes of their own.
  const struct {
    const char* mode;
    const char* adif;  // MODE/SUBMODE
  } adif[] = {{"FT8", "FT8/"}, {"FT4", "MFSK/FT4"}, {"LSB", "SSB/LSB"},
              {"PSK", "PSK/"}, {"JT65", "JT65/"},   {"PSK31", "PSK/PSK31"}};
  for (const auto& c : adif) {
    SCOPED_TRACE(c.mode);
    AdifRecord header;
    auto records =
        read_adif(exported(ExchangeFormat::adif, one_qso(144, c.mode)).file.text, header);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["MODE"] + "/" + records[0]["SUBMODE"], c.adif);
  }

  // REG1TEST's mode code of FM is 6.
  const auto edi = crlf_lines(exported(ExchangeFormat::edi, one_qso(144, "FM")).file.text);
  EXPECT_EQ(split(edi.back() == "[END;ZEPRAN 4.2]" ? edi[edi.size() - 2] : "", ';').at(3), "6");
}

// The header lines of an EDI file, by their names.
std::map<std::string, std::string> edi_header(const std::string& text) {
  std::map<std::string, std::string> header;
  for (const auto& line : crlf_lines(text)) {
    if (line.starts_with("[QSORecords")) break;
    const size_t equals = line.find('=');
    if (equals != std::string::npos) header[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return header;
}

TEST(ExchangeFiles, EdiHeaderOfOperatorsLongestQsoAndTheRigOfTheBand) {
  ExportAnswers answers = exchange_answers(ExchangeFormat::edi);
  answers.operators = "SM0XYZ SM0AAA SM0BBB SM0CCC";
  // Two stations in the same square: equally far.
  const std::vector<QsoRecord> tie = {
      {144, "OH2AB", 12.00, "59001 ", "59002 ", "KP20LE", "SSB", ""},
      {144, "OH2XY", 12.10, "59002 ", "59003 ", "KP20LE", "SSB", ""}};
  auto header = edi_header(exported_with(answers, tie).file.text);
  EXPECT_FALSE(header["MOpe1"].empty());
  EXPECT_FALSE(header["MOpe2"].empty()) << "three others fill both lines";
  EXPECT_EQ(header["MOpe1"] + ";" + header["MOpe2"], "SM0AAA;SM0BBB;SM0CCC");
  EXPECT_TRUE(header["CODXC"].starts_with("OH2AB;KP20LE;")) << "the first of equals";

  answers.band = "1296";
  header = edi_header(
      exported_with(answers, {{1296, "SM5ABC", 12.00, "59001 ", "59002 ", "JO99BM", "CW", ""}})
          .file.text);
  EXPECT_EQ(header["PBand"], "1,3 GHz");
  EXPECT_EQ(header["STXEq"], "SHF transverter") << "23 cm takes the SHF rig";
  EXPECT_EQ(header["SRXEq"], "SHF transverter");
  EXPECT_EQ(header["SAnte"], "Dish 60 cm");
}

// A record left blank at 00.00 has no time: it sets no date for the QSOs after it.
TEST(ExchangeFiles, ABlankRecordBeforeALateQsoLeavesItsDateAlone) {
  const std::vector<QsoRecord> log = {
      {144, "", 0, "", "", "", "CW", ""},
      {144, "OH2AB", 23.50, "59001 ", "59002 ", "KP20LE", "SSB", ""}};
  AdifRecord header;
  const auto records = read_adif(exported(ExchangeFormat::adif, log).file.text, header);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records.front().at("QSO_DATE"), "20260905");
}

}  // namespace
}  // namespace contest
