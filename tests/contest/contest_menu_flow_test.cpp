#include "contest/contest_menu_flow.hpp"

#include <gtest/gtest.h>

#include "contest/editor/qso_form.hpp"
#include "support/screen_run.hpp"

namespace contest {
namespace {

using testing_support::config_image;
using testing_support::config_with_colours;

constexpr const char* kConfigWarning = "figuration data";  // the end of message 8

// The contest menu on a machine with or without ZEPRAN.CNF.
struct Menu : testing_support::ScreenRun {
  explicit Menu(bool with_config = true) : config(machine.files, machine.file_system) {
    // A home locator, so that the reports after the contest entries show no message.
    if (with_config) {
      machine.write_file("ZEPRAN.CNF", config_image({"", "", "", "JO99AB", "", "", "", "", "", "",
                                                     "", "", "62", "14", "1", "4", "0"}));
    }
  }
  void run_menu(const std::string& keys) {
    run(keys,
        [this] { run_contest_menu(ui, config, last_report_name, last_test_name, last_test_date); });
  }
  // The contest menu's highlighted row, 0 when none is.
  int highlighted() const {
    for (int row = 8; row <= 15; ++row) {
      if (machine.backgrounds(row)[7] == '4') return row;
    }
    return 0;
  }
  bool menu_shown() const { return text(6, 7, 62) == " Please enter your choice !"; }

  station::ConfigFile config;
  std::string last_report_name;
  std::string last_test_name;
  std::string last_test_date;
};

TEST(ContestMenu, StartsOnItsFirstEntryAndComesBackOnTheLastChosen) {
  Menu menu;
  menu.run_menu("p<Enter><Esc>");
  EXPECT_TRUE(menu.menu_shown());
  EXPECT_EQ(menu.highlighted(), 14) << "back from the print dialog";
  EXPECT_TRUE(menu.config.is_open());

  Menu twice;
  twice.run_menu("o<Enter><Esc><Esc>");
  EXPECT_TRUE(twice.ended);
  EXPECT_FALSE(twice.config.is_open()) << "closed on leaving";
  EXPECT_EQ(twice.machine.row(6), std::string(80, ' ')) << "the menu's window is closed";
  twice.run_menu("");
  EXPECT_EQ(twice.highlighted(), 8) << "a new entry starts on the first entry";
  EXPECT_TRUE(twice.config.is_open()) << "reopened";
}

TEST(ContestMenu, MissingConfigurationWarnsAndTheFormCreatesIt) {
  Menu menu(false);
  menu.run_menu("");
  EXPECT_NE(menu.message().find(kConfigWarning), std::string::npos);
  Menu chosen(false);
  chosen.run_menu(" ");
  EXPECT_EQ(chosen.highlighted(), 13);
  Menu created(false);
  created.run_menu(" <Enter>Ann<Enter><Esc>");
  EXPECT_TRUE(created.menu_shown());
  EXPECT_EQ(created.highlighted(), 13);
  EXPECT_EQ(created.message(), "") << "no warning once the file exists";
  EXPECT_EQ(created.machine.read_file("ZEPRAN.CNF").size(), 1173u);
  Menu left(false);
  left.run_menu(" <Enter><Esc><Esc>");
  EXPECT_TRUE(left.ended);
  EXPECT_FALSE(left.config.is_open()) << "the created file is closed on leaving too";
  EXPECT_FALSE(left.ui.settings.config_missing);
}

TEST(ContestMenu, ConfigurationChangesShowInTheMenuAtOnce) {
  Menu menu;
  std::string keys = "c<Enter>";
  for (int n = 0; n < 16; ++n) keys += "<Down>";
  menu.run_menu(keys + "1<Enter><Esc>");
  EXPECT_EQ(menu.text(6, 7, 66), " Välj ett alternativ !");
  EXPECT_EQ(menu.machine.text(4, 67, 67), "╕") << "the Swedish frame";
}

// The export form offers the name and the date the last contest was defined with.
TEST(ContestMenu, TheExportFormOffersTheLastContestsNameAndDate) {
  Menu menu;
  menu.run_menu("v<Enter><Esc>NAC VHF<Enter>12.06.93<Enter><Enter><Enter>e<Enter>");
  EXPECT_EQ(menu.last_test_name, "NAC VHF");
  EXPECT_EQ(menu.last_test_date, "12.06.93");
  EXPECT_EQ(menu.text(9, 33, 62), "NAC VHF") << menu.machine.row(9);
  EXPECT_EQ(menu.text(10, 33, 42), "1993-06-12");
}

// Each contest entry: the editor with its form, then its definition.
TEST(ContestMenu, ContestEntriesRunTheEditorAndThenTheDefinition) {
  const struct {
    const char* hot_key;
    int row;
    const char* band;
    bool notes_row;
    const char* definition;  // a text of the definition's window
    int definition_row;
  } cases[] = {
      {"f", 8, "14", true, "                    Your choice :", 17},
      {"h", 9, "14", true, "      Please answer the questions !", 7},
      {"v", 10, "144", false, "      Please answer the questions !", 7},
      {"u", 11, "432", false, "      Please answer the questions !", 7},
      {"s", 12, "1296", false, "      Please answer the questions !", 7},
  };
  const platform::Rect band = form_field(form_row::band).area;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hot_key);
    Menu editor;
    editor.run_menu(std::string(c.hot_key) + "<Enter>");
    EXPECT_EQ(editor.text(band.top, band.left, band.right), c.band);
    EXPECT_EQ(editor.machine.text(c.notes_row ? 17 : 16, 8, 8), "╘") << "the form's bottom";
    EXPECT_TRUE(editor.machine.files.exists("QTHREC.REC"));

    Menu definition;
    definition.run_menu(std::string(c.hot_key) + "<Enter><Esc>");
    EXPECT_NE(definition.machine.row(c.definition_row).find(c.definition), std::string::npos);

    Menu back;
    back.run_menu(std::string(c.hot_key) + "<Enter><Esc><Esc><Enter>");  // Enter after the report
    EXPECT_TRUE(back.menu_shown());
    EXPECT_EQ(back.highlighted(), c.row);
    EXPECT_EQ(back.machine.row(24), std::string(80, ' ')) << "the editor's key help is gone";
  }
}

TEST(ContestMenu, EachClassTestReadsItsOwnDeclarationLine) {
  // Only the test's own line holds more digits than a number may have.
  const struct {
    const char* hot_key;
    const char* declarations;
  } cases[] = {
      {"h", "123456\r\nB\r\nB\r\nB\r\n"},
      {"v", "B\r\n123456\r\nB\r\nB\r\n"},
      {"u", "B\r\nB\r\n123456\r\nB\r\n"},
      {"s", "B\r\nB\r\nB\r\n123456\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hot_key);
    for (const char* other : {"h", "v", "u", "s"}) {
      Menu menu;
      menu.machine.write_file("ZEPRAN.DCL", c.declarations);
      menu.run_menu(std::string(other) + "<Enter><Esc><Esc>");
      const bool own_line = std::string(other) == c.hot_key;
      EXPECT_EQ(menu.message(), own_line ? "   Try again, you must write something" : "") << other;
    }
  }
}

TEST(ContestMenu, AContestEntryEndsWithItsReportThatPrintAndPacketOffer) {
  Menu menu;
  menu.run_menu(
      "v<Enter><Esc>NAC<Enter>JUN93<Enter><Enter>"
      "<Enter>"
      "p<Enter><Enter>"
      "o<Enter><Enter><Esc>");
  EXPECT_TRUE(menu.menu_shown());
  EXPECT_EQ(menu.highlighted(), 15);
  EXPECT_EQ(menu.last_report_name, "VJUN93");
  const std::string report = menu.machine.read_file("VJUN93.PRI");
  EXPECT_NE(report.find("Contest NAC   Date JUN93"), std::string::npos);
  ASSERT_EQ(menu.machine.printer.jobs().size(), 1u);
  EXPECT_EQ(menu.machine.printer.jobs()[0].text, report);
  EXPECT_TRUE(menu.machine.files.exists("VJUN93.PAC"));
}

}  // namespace
}  // namespace contest
