#include "contest/setup/config_form.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "support/screen_run.hpp"

namespace contest {
namespace {

using testing_support::config_image;
using testing_support::config_with_colours;

// The form on an open configuration file, or on none (config_missing set).
struct Form : testing_support::ScreenRun {
  explicit Form(const std::string& keys, const std::optional<std::string>& file = std::nullopt,
                station::Language language = 0)
      : ScreenRun(language), config(machine.files, machine.file_system) {
    if (file) machine.write_file("ZEPRAN.CNF", *file);
    station::open_config_file(config, ui.settings);
    run(keys, [this] { config_form(ui, config); });
  }
  // Record n of the file as it is on disk now.
  std::string record(int n) const {
    const std::string bytes = machine.read_file("ZEPRAN.CNF");
    const auto at = static_cast<size_t>(69 * n);
    if (bytes.size() < at + 1) return "<missing>";
    return bytes.substr(at + 1, static_cast<unsigned char>(bytes[at]));
  }
  // The value shown on the row of record n.
  std::string shown(int n) const { return text(n + 6, 18, 68); }

  station::ConfigFile config;
};

const std::string kComplete = config_with_colours("14", "1", "4", "0");

TEST(ConfigForm, LayoutInBothLanguages) {
  const Form english("", kComplete);
  EXPECT_EQ(english.machine.text(2, 3, 4), "╒═");
  EXPECT_EQ(english.machine.text(24, 68, 69), "═╛");
  EXPECT_EQ(english.text(3, 4, 68),
            "  Enter your personal data. If data is ok use cursor for move");
  EXPECT_EQ(english.text(4, 4, 68), "  to next data. If all data is entered press ESC or ctrl c.");
  EXPECT_EQ(english.text(5, 4, 68), "");
  EXPECT_EQ(english.text(6, 4, 17), " Name       :");
  EXPECT_EQ(english.text(9, 4, 17), " QTH-Loc    :");
  EXPECT_EQ(english.text(18, 4, 68), " Page length: 62  ( on your printer )");
  EXPECT_EQ(english.text(22, 4, 68), " Language   : 0   ( 0=English, 1=Swedish )");
  // The name's input area, columns 18 to 67, in the field colour; the cursor at its start.
  EXPECT_EQ(english.machine.backgrounds(6).substr(16, 52), "1" + std::string(50, '4') + "1");
  EXPECT_EQ(english.cursor_row(), 6);
  EXPECT_EQ(english.machine.screen.screen_column(), 18);

  const Form swedish("", kComplete, 1);
  EXPECT_EQ(swedish.text(3, 4, 68),
            " Ange dina idividuella data. Använd pil -upp, -ned, för att nå");
  EXPECT_EQ(swedish.text(7, 4, 17), " Anrop sign :");
  EXPECT_EQ(swedish.text(19, 4, 68), " Färg text  : 14  ( 1 till 15 är tillåtet)");
  EXPECT_EQ(swedish.text(22, 4, 68), " Språk      : 0   ( 0=Engelska, 1=Svenska )");
}

TEST(ConfigForm, CreatesAMissingFileAndShowsItsValues) {
  const Form created("");
  EXPECT_FALSE(created.ui.settings.config_missing);
  EXPECT_EQ(created.machine.read_file("ZEPRAN.CNF").size(), 1173u);
  const std::vector<std::string> last_five = {"62", "14", "1", "4", "0"};
  for (int n = 12; n <= 16; ++n) {
    EXPECT_EQ(created.record(n), last_five[static_cast<size_t>(n - 12)]);
    EXPECT_EQ(created.text(n + 6, 18, 21), last_five[static_cast<size_t>(n - 12)]);
  }
  EXPECT_EQ(created.record(0), "");
  EXPECT_EQ(created.ui.settings.text_colour, 14) << "the settings keep their values";
}

TEST(ConfigForm, EachAcceptedEntryIsWrittenAtOnce) {
  const Form form("Ann Smith<Enter>qa1xyz<Enter>Main Street 1, Town<Enter>jo89xj<Enter>",
                  kComplete);
  EXPECT_FALSE(form.ended);
  EXPECT_EQ(form.record(0), "Ann Smith");
  EXPECT_EQ(form.record(1), "QA1XYZ");
  EXPECT_EQ(form.record(2), "Main Street 1, Town");
  EXPECT_EQ(form.record(3), "JO89XJ");
  EXPECT_EQ(form.shown(1), "QA1XYZ");
  EXPECT_EQ(form.shown(3), "JO89XJ");
  EXPECT_EQ(form.machine.backgrounds(7).substr(17, 6), "111111") << "written in the window colours";
  EXPECT_EQ(form.cursor_row(), 10);
  EXPECT_EQ(form.machine.read_file("ZEPRAN.CNF").size(), 1173u) << "rewritten in place";
}

TEST(ConfigForm, WrongLocatorShowsTheCodecsMessageAndKeepsTheOldValue) {
  std::vector<std::string> records(12, "");
  records[3] = "JO99";
  records.insert(records.end(), {"62", "14", "1", "4", "0"});
  const std::string file = config_image(records);
  const Form shown("<Down><Down><Down>JO8<Enter>", file);
  EXPECT_EQ(shown.message(), "Illegal QTH locator. Number of character");
  const Form after("<Down><Down><Down>JO8<Enter> ", file);
  EXPECT_EQ(after.record(3), "JO99");
  EXPECT_EQ(after.cursor_row(), 9);
  EXPECT_EQ(after.shown(3), "JO99");
  EXPECT_EQ(after.machine.backgrounds(9)[17], '4') << "offered again";
  const Form bad_character("<Down><Down><Down>JZ<Enter>", file);
  EXPECT_EQ(bad_character.message(), "Illegal character in QTH locator");
}

TEST(ConfigForm, NumericRowsTakeOnlyTheirRanges) {
  const struct {
    int record;
    const char* typed;
    bool accepted;
    const char* message;
  } cases[] = {
      {12, "0", false, ""},
      {12, "1", true, ""},
      {12, "99", true, ""},
      {13, "0", false, ""},
      {13, "1", true, ""},
      {13, "15", true, ""},
      {13, "16", false, ""},
      {14, "0", true, ""},
      {14, "7", true, ""},
      {14, "8", false, ""},
      {15, "0", true, ""},
      {15, "7", true, ""},
      {15, "-1", false, ""},
      {16, "0", true, ""},
      {16, "1", true, ""},
      {16, "2", false, ""},
      {13, "x", false, "     Illegal input Character"},
      {16, "1.", false, "     Illegal input Character"},
  };
  const std::vector<std::string> before = {"62", "14", "1", "4", "0"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + " " + c.typed);
    std::string keys;
    for (int n = 0; n < c.record; ++n) keys += "<Down>";
    keys += std::string(c.typed) + "<Enter>";
    const Form typed(keys, kComplete);
    EXPECT_EQ(typed.message(), c.message);
    const Form form(*c.message ? keys + " " : keys, kComplete);
    const std::string old_value = before[static_cast<size_t>(c.record - 12)];
    EXPECT_EQ(form.record(c.record), c.accepted ? c.typed : old_value);
    EXPECT_EQ(form.cursor_row(), c.accepted ? std::min(c.record + 7, 22) : c.record + 6);
  }
}

TEST(ConfigForm, ColoursAndLanguageChangeAtOnce) {
  const Form refused(
      "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
      "<Down>16<Enter>",
      kComplete);
  EXPECT_EQ(refused.ui.settings.text_colour, 14);
  EXPECT_EQ(refused.record(13), "14");
  const std::string to_colours =
      "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>";
  const Form form(to_colours + "16<Enter>15<Enter>2<Enter>5<Enter>1<Enter>", kComplete);
  EXPECT_EQ(form.ui.settings.text_colour, 15);
  EXPECT_EQ(form.ui.settings.background_colour, 2);
  EXPECT_EQ(form.ui.settings.field_colour, 5);
  EXPECT_EQ(form.ui.settings.language, 1);
  // The language row is offered again in the new colours; the labels stay as drawn.
  EXPECT_EQ(form.cursor_row(), 22);
  EXPECT_EQ(form.machine.backgrounds(22)[17], '5');
  EXPECT_EQ(form.machine.foregrounds(22)[17], 'F');
  EXPECT_EQ(form.machine.backgrounds(21)[17], '2');
  EXPECT_EQ(form.machine.foregrounds(21)[17], 'F');
  EXPECT_EQ(form.machine.backgrounds(6)[5], '1');
  EXPECT_EQ(form.text(22, 4, 16), " Language   :");
}

TEST(ConfigForm, NumbersAreStoredAsThePlainTextOfTheirValue) {
  std::string keys;
  for (int n = 0; n < 14; ++n) keys += "<Down>";
  const Form form(keys + "-0<Enter>07<Enter>-<Enter>", kComplete);
  EXPECT_EQ(form.record(14), "0");
  EXPECT_EQ(form.record(15), "7");
  EXPECT_EQ(form.record(16), "0");
  EXPECT_EQ(form.text(21, 18, 21), "7");
}

TEST(ConfigForm, EmptyEnterAndTheArrowsKeepTheStoredValue) {
  const struct {
    const char* keys;
    int row;
  } cases[] = {
      {"<Enter>", 7},
      {"<Up>", 6},
      {"typed<Down>", 7},
      {"<Down><Down>typed<Up>", 7},
      {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
       "<Down><Down><Down>",
       22},
      {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
       "<Down>1<Enter>",
       22},
      {"<F9><F10><Alt-X>", 6},
  };
  std::vector<std::string> records = {"Ann"};
  records.resize(12);
  records.insert(records.end(), {"62", "14", "1", "4", "0"});
  const std::string file = config_image(records);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const Form form(c.keys, file);
    EXPECT_FALSE(form.ended);
    EXPECT_EQ(form.cursor_row(), c.row);
    EXPECT_EQ(form.record(0), "Ann");
    EXPECT_EQ(form.shown(0), "Ann");
  }
}

TEST(ConfigForm, EscAndCtrlCEndItWithTheFileOpen) {
  for (const char* leave : {"<Esc>", "x<Ctrl-C>"}) {
    const Form form(std::string("Bo<Enter>") + leave, kComplete);
    EXPECT_TRUE(form.ended) << leave;
    EXPECT_EQ(form.record(0), "Bo");
    EXPECT_TRUE(form.config.is_open());
    EXPECT_EQ(form.machine.row(6), std::string(80, ' ')) << "the window is closed";
  }
}

TEST(ConfigForm, HelpShowsSection14ThenTheSameField) {
  const Form help("<Down><F1>", kComplete);
  EXPECT_EQ(help.text(3, 4, 76), "EN line 158");
  EXPECT_EQ(help.text(16, 4, 76), "EN line 171");
  const Form back("<Down><F1> ", kComplete);
  EXPECT_EQ(back.cursor_row(), 7);
  EXPECT_EQ(back.text(3, 4, 68), "  Enter your personal data. If data is ok use cursor for move");
}

TEST(ConfigForm, AFileOfTheWrongSizeReadsAndIsWrittenRecordByRecord) {
  // Three whole records and part of a fourth: the rest shows empty.
  const std::string short_file = config_image({"Ann", "QA1A", "Street"}).append("\x04JO9", 4);
  const Form short_form("<Down><Down><Down>JO99<Enter>", short_file);
  EXPECT_EQ(short_form.shown(0), "Ann");
  EXPECT_EQ(short_form.shown(2), "Street");
  EXPECT_EQ(short_form.text(18, 18, 21), "");
  EXPECT_EQ(short_form.record(3), "JO99");
  EXPECT_EQ(short_form.machine.read_file("ZEPRAN.CNF").size(), 4u * 69);
  const Form grown(
      "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
      "<Down><Down>1<Enter>",
      short_file);
  EXPECT_EQ(grown.record(16), "1");
  EXPECT_EQ(grown.record(10), "") << "the records between read as empty";
  EXPECT_EQ(grown.machine.read_file("ZEPRAN.CNF").size(), 1173u);

  // Bytes past the seventeenth record stay as they were.
  const std::string long_file = kComplete + "tail";
  const Form long_form("Bo<Enter>", long_file);
  EXPECT_EQ(long_form.record(0), "Bo");
  EXPECT_EQ(long_form.machine.read_file("ZEPRAN.CNF").substr(1173), "tail");

  // A length byte above 68 reads 68 characters; a value wider than its area
  // shows its start.
  std::vector<std::string> odd(17, "");
  odd[1] = "ABCDEFGHIJKL";
  std::string odd_file = config_image(odd);
  odd_file[69] = '\xc8';
  const Form odd_form("", odd_file);
  EXPECT_FALSE(odd_form.ended);
  EXPECT_EQ(odd_form.text(7, 18, 68), "ABCDEFGHIJ");
  EXPECT_EQ(odd_form.text(8, 4, 17), " Address    :");
}

TEST(ConfigForm, AFileThatCannotBeCreatedIsReportedAndTheFormEnds) {
  for (const char* keys : {"", " "}) {
    testing_support::ScreenRun form;
    // A folder of that name can be neither opened nor truncated as a file.
    std::filesystem::create_directory(form.machine.dir / "ZEPRAN.CNF");
    station::ConfigFile config(form.machine.files, form.machine.file_system);
    station::open_config_file(config, form.ui.settings);
    form.run(keys, [&] { config_form(form.ui, config); });
    if (*keys == '\0') {
      EXPECT_EQ(form.message(), "      ZEPRAN.CNF cannot be written !");
    } else {
      EXPECT_TRUE(form.ended);
      EXPECT_TRUE(form.ui.settings.config_missing);
      EXPECT_EQ(form.machine.row(6), std::string(80, ' '));
    }
  }
}

}  // namespace
}  // namespace contest
