#include "contest/exchange_form/exchange_form.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "contest/exchange/exchange_log_fixture.hpp"
#include "station/config_file.hpp"
#include "support/screen_run.hpp"

namespace contest {
namespace {

using namespace std::chrono;

constexpr sys_seconds kNow = sys_days{2026y / 9 / 6} + 7h + 8min + 9s;
constexpr int kFieldColumn = 33;

struct Form : testing_support::ScreenRun {
  explicit Form(station::Language language = 0)
      : ScreenRun(language), config(machine.files, machine.file_system) {
    machine.write_file("ZEPRAN.CNF", station_config());
    machine.write_file("QTHREC.REC", log_of(kExchangeLog));
    machine.write_help_file("ZEPRANEN.HLP", "EN", 247);
  }
  void run_form(const std::string& keys, const std::string& last_test_date = "",
                const std::string& last_test_name = "") {
    machine.clock.set(kNow);
    run(keys, [&] { export_form(ui, config, last_test_name, last_test_date); });
  }
  // The answer shown on the form's row n, counted from 0 for the format.
  std::string answer(int n) const { return text(8 + n, kFieldColumn, 76); }

  station::ConfigFile config;
};

TEST(ExportForm, OffersTheLastTestDateAndTheRememberedAnswers) {
  Form form;
  form.machine.write_file("ZEPRAN.EXP",
                          "FORMAT=Cabrillo\r\nCONTEST=NAC\r\nDATE=2026-01-01\r\n"
                          "POWER=50\r\nBAND=432\r\n");
  form.run_form("", "05/09/26");
  EXPECT_EQ(form.answer(0), "Cabrillo");
  EXPECT_EQ(form.answer(1), "NAC");
  EXPECT_EQ(form.answer(2), "2026-09-05") << "the last test date reads as a date";
  EXPECT_EQ(form.answer(6), "50");
  EXPECT_EQ(form.answer(8), "432");

  Form no_date;
  no_date.machine.write_file("ZEPRAN.EXP", "DATE=2026-01-01\r\n");
  no_date.run_form("", "JUN93");
  EXPECT_EQ(no_date.answer(2), "2026-01-01") << "a test date that is no date keeps the remembered";
}

TEST(ExportForm, WritesTheFileShowsTheResultAndRemembersTheAnswers) {
  Form form;
  form.run_form("adif<Enter>NAC 144<Enter>5.9.2026<Enter><Down><Down><Down><Down><Down><Enter>");
  EXPECT_EQ(form.answer(2), "2026-09-05");
  EXPECT_EQ(form.text(19, 4, 35), " 260905.ADI: 9 QSOs, 2 left out");
  const std::string adif = form.machine.read_file("260905.ADI");
  EXPECT_TRUE(adif.starts_with("ADIF export"));
  EXPECT_NE(adif.find("<CREATED_TIMESTAMP:15>20260906 070809 "), std::string::npos)
      << "made at the time of the machine's clock";
  const std::string remembered = form.machine.read_file("ZEPRAN.EXP");
  EXPECT_NE(remembered.find("FORMAT=ADIF\r\n"), std::string::npos) << remembered;
  EXPECT_NE(remembered.find("CONTEST=NAC 144\r\n"), std::string::npos) << remembered;
  EXPECT_NE(remembered.find("DATE=2026-09-05\r\n"), std::string::npos) << remembered;
  EXPECT_EQ(form.machine.read_file("ZEPRAN.CNF").size(), 1173u) << "the configuration unchanged";
}

TEST(ExportForm, OffersTheNameOfTheContestBeingLogged) {
  Form form;
  form.machine.write_file("ZEPRAN.EXP", "CONTEST=NAC\r\n");
  form.run_form("", "1993-06-12", "SM Aktivitetstest");
  EXPECT_EQ(form.answer(1), "SM Aktivitetstest");
  EXPECT_EQ(form.answer(2), "1993-06-12");
  Form unnamed;
  unnamed.machine.write_file("ZEPRAN.EXP", "CONTEST=NAC\r\n");
  unnamed.run_form("", "1993-06-12", "");
  EXPECT_EQ(unnamed.answer(1), "NAC") << "no name keeps the remembered";
}

// A result longer than a row is broken between words, in either language.
TEST(ExportForm, TheResultBreaksBetweenWords) {
  const std::string keys =
      "edi<Enter><Down>2026-09-05<Enter><Down><Down><Down><Down><Down>144<Enter>";
  const struct {
    station::Language language;
    std::string result;
  } cases[] = {
      {0,
       "260905-144.EDI: 7 QSOs, 4 left out (2 other band, 1 no amateur band, 1 without time), "
       "1 dupe, 2 incomplete, score 1306"},
      {1,
       "260905-144.EDI: 7 QSO, 4 utelämnade (2 annat band, 1 ej amatörband, 1 utan tid), "
       "1 dubbl, 2 ofullst, poäng 1306"},
  };
  for (const auto& c : cases) {
    Form form(c.language);
    form.run_form(keys);
    ASSERT_TRUE(form.machine.files.exists("260905-144.EDI")) << form.text(19, 4, 76);
    std::string shown;
    for (int row = 19; row <= 21; ++row) {
      std::string line = form.text(row, 4, 76);
      line.erase(line.find_last_not_of(' ') + 1);
      if (line.empty()) continue;
      EXPECT_EQ(line.front(), ' ') << "row " << row << " begins with a blank";
      shown += (shown.empty() ? "" : " ") + line.substr(1);
    }
    EXPECT_EQ(shown, c.result) << "no word cut at a row's end";
    EXPECT_NE(form.text(20, 5, 76).find_first_not_of(' '), std::string::npos)
        << "the result takes two rows";
  }
}

TEST(ExportForm, RefusesWhatIsNoFormatOrNoDateAndReportsAProblem) {
  Form format;
  format.run_form("xml<Enter>");
  EXPECT_NE(format.message().find("Cabrillo"), std::string::npos) << format.message();
  Form date;
  date.run_form("<Down><Down>31.02.2026<Enter>");
  EXPECT_NE(date.message().find("MM-DD"), std::string::npos) << date.message();
  EXPECT_EQ(date.answer(2), "") << "nothing taken";

  Form several_bands;  // EDI, no band given, and the log has three
  several_bands.run_form("<Down><Down>2026-09-05<Enter><Down><Down><Down><Down><Down><Enter>");
  EXPECT_NE(several_bands.message(), "");
  EXPECT_NE(several_bands.text(19, 4, 76).find("14, 144, 432 MHz"), std::string::npos)
      << "the log's bands to choose from: " << several_bands.text(19, 4, 76);
  EXPECT_FALSE(several_bands.machine.files.exists("260905-144.EDI"));
}

TEST(ExportForm, SwedishLabelsAndHelpPageAndEscLeaves) {
  Form swedish(1);
  swedish.run_form("");
  EXPECT_EQ(swedish.text(6, 4, 60), "  Exportera loggen som EDI-, Cabrillo- eller ADIF-fil !");
  // The Swedish letters as the screen shows them, the labels one width.
  EXPECT_EQ(swedish.text(10, 4, 32), " Datum för första QSO      :");
  EXPECT_EQ(swedish.text(15, 4, 32), " Operatörer                :");
  EXPECT_EQ(swedish.text(18, 4, 52), "  Enter på sista raden skriver filen, Esc lämnar.");
  Form bad_date(1);
  bad_date.run_form("<Down><Down>31.02.2026<Enter>");
  EXPECT_EQ(bad_date.message(), "   Datum: ÅÅÅÅ-MM-DD, t.ex. 2026-09-05");
  Form several_bands(1);
  several_bands.run_form("<Down><Down>2026-09-05<Enter><Down><Down><Down><Down><Down><Enter>");
  EXPECT_NE(several_bands.text(19, 4, 76).find("välj EDI-filens band: 14, 144, 432 MHz"),
            std::string::npos)
      << several_bands.text(19, 4, 76);
  Form help;
  help.run_form("<F1>");
  EXPECT_NE(help.machine.row(3).find("EN line 189"), std::string::npos) << help.machine.row(3);
  Form second_page;
  second_page.run_form("<F1>x");
  EXPECT_NE(second_page.machine.row(3).find("EN line 229"), std::string::npos)
      << "a key shows the second page: " << second_page.machine.row(3);
  Form left;
  left.run_form("<Esc>");
  EXPECT_TRUE(left.ended);
  EXPECT_EQ(left.machine.row(10), std::string(80, ' ')) << "the window is closed";
}

}  // namespace
}  // namespace contest
