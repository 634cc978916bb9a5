#include "contest/editor/qso_editor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "contest/editor/aids_panel.hpp"
#include "contest/editor/qso_form.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/log/real6.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"
#include "tui/messages.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using testing_support::trimmed;

struct EditorSetup {
  std::optional<std::string> log{};     // QTHREC.REC before the run
  std::optional<std::string> backup{};  // QTHREC.BAK before the run
  std::optional<std::string> work{};    // QTHREC.TMP before the run
  // Names taken by folders with something in them: such a name can neither
  // be opened as a file nor renamed over.
  std::vector<std::string_view> folders{};
  LogVariant variant = {2, false};
  station::Language language = 0;
  int failing_writes = 0;
  int failing_operation = 0;  // the file operation that fails, counted from 1; 0: none
};

// The editor in a fresh folder on a fresh machine, over a screen with
// something on every row, run on a key script until it returns or waits with
// the script used up.
struct EditorRun {
  explicit EditorRun(const std::string& keys, const EditorSetup& setup = {})
      : ui(machine.devices()) {
    machine.file_system.fail_next_writes(setup.failing_writes);
    machine.file_system.inject(platform::ScriptedFileSystem::Fault::fail, setup.failing_operation);
    machine.write_help_file("ZEPRANEN.HLP", "EN");
    machine.write_help_file("ZEPRANSW.HLP", "SW");
    if (setup.log) machine.write_file(kLogName, *setup.log);
    if (setup.backup) machine.write_file(kBackupName, *setup.backup);
    if (setup.work) machine.write_file(kWorkName, *setup.work);
    for (const auto name : setup.folders) {
      std::filesystem::create_directories(machine.files.path_of(name) / "kept");
    }
    tui::reset_window_stack(ui);
    ui.settings.language = setup.language;
    for (int row = 1; row < platform::kRows; ++row) machine.screen.write_line("menu");
    screen_before = machine.screen.cells();
    machine.keyboard.type(keys);
    ended = !testing_support::waits_for_key([&] { edit_qso_log(ui, setup.variant); });
  }

  // QTHREC.REC record by record.
  std::vector<QsoRecord> records() const {
    const auto bytes = on_disk(machine.files.path_of(kLogName)).value_or("");
    EXPECT_EQ(bytes.size() % kQsoRecordSize, 0u);
    return records_in(bytes);
  }
  std::string header() const { return trimmed(machine.text(5, 10, 39)); }
  // The text of the message box waiting for its key; empty when there is none.
  std::string message() const { return machine.message(); }
  std::string field(int row, int first = 25, int last = 36) const {
    return trimmed(machine.text(row, first, last));
  }
  int cursor_row() const { return machine.screen.screen_row(); }
  int cursor_column() const { return machine.screen.screen_column(); }

  testing_support::ScriptedMachine machine;
  tui::Ui ui;
  platform::TextPage::Cells screen_before{};
  bool ended = false;
};

// The messages shown one after the other, each dismissed with a blank.
std::vector<std::string> messages_after(const std::string& keys, const EditorSetup& setup = {}) {
  std::vector<std::string> shown;
  std::string dismissed;
  for (int n = 0; n < 4; ++n, dismissed += " ") {
    const EditorRun run(keys + dismissed, setup);
    if (run.message().empty()) break;
    shown.push_back(run.message());
  }
  return shown;
}

std::string message(tui::Message number) {
  return std::string(tui::message_text(number).english);
}

// The key script that types these texts into the fields one after the
// other, each taken with Enter.
std::string typed(std::initializer_list<std::string_view> fields) {
  std::string keys;
  for (const auto text : fields) keys += std::string(text) + "<Enter>";
  return keys;
}

QsoRecord logged(const std::string& call_sign) {
  return {432, call_sign, 10.15, "59    ", "57    ", "JO89", "FM", ""};
}

// A log of QSOs with these call signs, the last one on 1296 MHz SSB.
std::string log_of(std::initializer_list<std::string> call_signs) {
  std::vector<QsoRecord> records;
  for (const auto& call : call_signs) records.push_back(logged(call));
  records.back().band_mhz = 1296;
  records.back().mode = "SSB";
  return log_of(records);
}

constexpr const char* kKeepOldLog = "n";

TEST(QsoEditor, FormInBothLanguagesWithAndWithoutTheNotesRow) {
  const struct {
    LogVariant variant;
    station::Language language;
    const char* key_help;
    const char* heading;
    std::vector<const char*> prompts;
    const char* header;
  } cases[] = {
      {{2, false},
       0,
       "    F9 - delete present QSO      │      F10 - insert new QSO after present     ",
       " Please enter your data for the QSO",
       {" Band (MHz)  :", " Call  sign  :", " Time  (GMT) :", " RST sent    :", " RST received:",
        " QTH-locator :", " Mode (CW,SSB..) :"},
       "QSO to bee entered, new log"},
      {{1, true},
       1,
       "     F9 - sudda visat QSO        │      F10 - sätt in nytt QSO efter visat     ",
       " Ange dina uppgifter om QSO:et",
       {" Band (MHz)  :", " Anrop signal:", " Tid   (GMT) :", " RST sent    :", " RST mottaget:",
        " QTH-locator :", " Typ  (CW,SSB..) :", " Not el meddel  :"},
       "QSO för inmatning , ny log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    const EditorRun run("", {.variant = c.variant, .language = c.language});
    const bool notes_row = c.variant.notes;
    EXPECT_EQ(run.machine.text(24, 1, 79), c.key_help);
    EXPECT_EQ(run.machine.backgrounds(24).substr(0, 79), std::string(79, '1'));
    EXPECT_EQ(run.machine.text(4, 8, 9), "╒═");
    EXPECT_EQ(run.machine.text(notes_row ? 17 : 16, 44, 45), "═╛");
    EXPECT_EQ(trimmed(run.machine.text(6, 9, 44)), c.heading);
    for (size_t i = 0; i < c.prompts.size(); ++i) {
      const int row = 8 + static_cast<int>(i);
      EXPECT_EQ(trimmed(run.machine.text(row, 9, row < 14 ? 24 : 28)), c.prompts[i]);
    }
    if (!notes_row) {
      EXPECT_EQ(trimmed(run.machine.text(15, 9, 44)), "");
    }
    EXPECT_EQ(run.header(), c.header);
    EXPECT_EQ(run.machine.backgrounds(5).substr(9, 30), std::string(30, '1'));
  }
}

TEST(QsoEditor, TheBandOfTheClassWaitsInTheFieldColour) {
  const struct {
    LogVariant variant;
    const char* band;
  } cases[] = {{{1, true}, "14"},
               {{2, false}, "144"},
               {{3, false}, "432"},
               {{3, true}, "432"},
               {{4, false}, "1296"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    const EditorRun run("", {.variant = c.variant});
    EXPECT_EQ(run.field(8), c.band);
    EXPECT_EQ(run.machine.backgrounds(8).substr(23, 10), "1444444441");
    EXPECT_EQ(run.cursor_column(), 25);
    EXPECT_EQ(run.cursor_row(), 8);
  }
}

// Esc on a new QSO that holds anything typed empties it and the editor
// stays; on an empty new QSO or a stored one it leaves, as Ctrl-C always does.
TEST(QsoEditor, EscFirstEmptiesAHalfTypedNewQsoInEveryField) {
  const std::vector<std::string> fields = {"", "sm5abc", "1230", "599", "579", "jo89", "cw"};
  for (int row = form_row::band; row <= form_row::mode; ++row) {
    SCOPED_TRACE(row);
    // The fields before this one taken, something typed in the band and the call.
    std::string keys;
    for (int taken = form_row::band; taken < row; ++taken) {
      keys += fields[static_cast<size_t>(taken - form_row::band)] + "<Enter>";
    }
    if (row == form_row::band) keys += "14";
    if (row == form_row::call_sign) keys += "sm5";
    const EditorRun once(keys + "<Esc>");
    EXPECT_FALSE(once.ended);
    EXPECT_EQ(once.header(), "QSO to bee entered, new log");
    EXPECT_EQ(once.field(9), "") << "the call is gone";
    EXPECT_EQ(once.field(8, 25, 32), "144") << "the band stays";
    EXPECT_EQ(once.cursor_row(), form_row::band);
    EXPECT_TRUE(once.records().empty());
    EXPECT_TRUE(EditorRun(keys + "<Esc><Esc>").ended) << "a second Esc leaves";
    EXPECT_TRUE(EditorRun(keys + "<Ctrl-C>").ended);
  }
  EXPECT_TRUE(EditorRun("<Esc>").ended) << "nothing typed";
  EXPECT_TRUE(EditorRun(typed({"432"}) + "<Esc>").ended) << "a band alone is no QSO";
  // A stored QSO, in every field: Esc leaves, the QSO as it was.
  const std::string three = log_of({"SM0A", "SM0B", "SM0C"});
  for (int row = form_row::band; row <= form_row::mode; ++row) {
    SCOPED_TRACE(row);
    std::string keys = std::string(kKeepOldLog) + "<Up>";
    for (int down = form_row::band; down < row; ++down) keys += "<Down>";
    const EditorRun stored_qso(keys + "x<Esc>", {.log = three});
    EXPECT_TRUE(stored_qso.ended);
    EXPECT_EQ(stored_qso.records(), records_in(three));
  }
}

TEST(QsoEditor, LeavingRestoresTheScreenAndClearsTheKeyHelpLine) {
  for (const char* keys :
       {"<Esc>", "<Ctrl-C>", "<Enter>sm5abc<Enter>1230<Enter><Esc><Esc>", "<Enter>sm5<Ctrl-C>"}) {
    SCOPED_TRACE(keys);
    const EditorRun run(keys);
    EXPECT_TRUE(run.ended);
    for (int row = 1; row <= platform::kRows; ++row) {
      for (int column = 1; column <= platform::kColumns; ++column) {
        const auto& cell = run.machine.screen.at(column, row);
        if (row == 24 && column < 80) {
          EXPECT_EQ(cell.character, ' ');
          EXPECT_EQ(cell.attribute >> 4, 0) << column;
        } else {
          EXPECT_EQ(cell, run.screen_before[(row - 1) * platform::kColumns + column - 1])
              << column << "," << row;
        }
      }
    }
    EXPECT_EQ(run.ui.windows.depth, 0);
    EXPECT_EQ(run.cursor_row(), 25);
    // A new, empty log; the half-typed QSO is not in it.
    EXPECT_EQ(on_disk(run.machine.files.path_of(kLogName)), "");
  }
}

TEST(QsoEditor, CompletedQsoIsStoredAndTheNextOffersItsBandAndMode) {
  const auto first = typed({"1296", "sm5abc", "1230", "599", "5", "jo89ab", "ssb", "Nr 001b"});
  const EditorRun after_first(first, {.variant = {1, true}});
  const QsoRecord sm5abc{1296, "SM5ABC", 12.3, "599   ", "5     ", "JO89AB", "SSB", "Nr 001b"};
  EXPECT_EQ(after_first.records(), std::vector{stored(sm5abc)});
  EXPECT_EQ(after_first.header(), "QSO to bee entered (   2)");
  EXPECT_EQ(after_first.field(8), "1296");
  for (int row = 9; row <= 13; ++row) EXPECT_EQ(after_first.field(row), "") << row;
  EXPECT_EQ(after_first.field(14, 29, 35), "SSB");
  EXPECT_EQ(after_first.field(15, 29, 40), "");
  EXPECT_EQ(after_first.cursor_row(), 8);

  // Enter on an empty band or mode keeps it; an empty call sign, report or note is taken.
  const EditorRun after_second(first + typed({"", "", "930", "", "", "JO89", "", ""}),
                               {.variant = {1, true}});
  const QsoRecord second{1296, "", 9.3, "      ", "      ", "JO89", "SSB", ""};
  EXPECT_EQ(after_second.records(), (std::vector{stored(sm5abc), stored(second)}));
  EXPECT_EQ(after_second.header(), "QSO to bee entered (   3)");
}

TEST(QsoEditor, TimeTakesAPointBeforeItsLastTwoDigitsAndMinutesUpTo59) {
  const struct {
    const char* typed;
    const char* shown;  // nullptr: refused
    double time;
    std::vector<std::string> messages;
  } cases[] = {
      {"1230", "12.30", 12.3, {}},
      {"930", "9.30", 9.3, {}},
      {"12", "12.00", 12, {}},
      {"1.5", "1.50", 1.5, {}},
      {"2359", "23.59", 23.59, {}},
      {"12.59", "12.59", 12.59, {}},
      {"1.59", "1.59", 1.59, {}},
      {"0", "0.00", 0, {}},  // midnight, shown as a time
      {"12345",
       nullptr,
       0,
       {message(tui::Message::nothing_written), message(tui::Message::time_out_of_range)}},
      {"",
       nullptr,
       0,
       {message(tui::Message::nothing_written), message(tui::Message::time_out_of_range)}},
      {"1260", nullptr, 0, {message(tui::Message::minutes_too_large)}},
      {"1.591", nullptr, 0, {message(tui::Message::minutes_too_large)}},
      {"24", nullptr, 0, {message(tui::Message::time_out_of_range)}},
      {"23.6", nullptr, 0, {message(tui::Message::time_out_of_range)}},
      {"-1", nullptr, 0, {message(tui::Message::time_out_of_range)}},
      {"12a",
       nullptr,
       0,
       {message(tui::Message::bad_character), message(tui::Message::time_out_of_range)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string keys = typed({"", "sm5abc", c.typed});
    EXPECT_EQ(messages_after(keys), c.messages);
    if (!c.shown) {
      // Read again, from empty.
      const EditorRun run(keys + std::string(c.messages.size(), ' '));
      EXPECT_EQ(run.cursor_row(), 10);
      EXPECT_EQ(run.cursor_column(), 25);
      continue;
    }
    const EditorRun run(keys);
    EXPECT_EQ(run.field(10), c.shown);
    const EditorRun completed(keys + typed({"599", "599", "jo89", ""}));
    ASSERT_EQ(completed.records().size(), 1u);
    EXPECT_EQ(completed.records()[0].time_gmt, real6_to_double(real6_from_double(c.time)));
  }
  const std::string midnight =
      log_of(std::vector<QsoRecord>{{144, "SM5ABC", 0, "599", "599", "JO89", "CW", ""}});
  EXPECT_EQ(EditorRun(kKeepOldLog + std::string("<Up>"), {.log = midnight}).field(10), "0.00")
      << "a stored QSO at midnight";
}

TEST(QsoEditor, BandFromTwoTo49999) {
  const struct {
    const char* typed;
    uint16_t band;  // 0: refused
    std::vector<std::string> messages;
  } cases[] = {
      {"144", 144, {}},
      {"2", 2, {}},
      {"49999", 49999, {}},
      {"", 144, {}},  // empty: the band stays
      {"1", 0, {}},
      {"50000", 0, {}},
      {"-5", 0, {}},
      {"abc", 0, {message(tui::Message::bad_character)}},
      {"10.5", 0, {message(tui::Message::bad_character)}},
      {"123456", 0, {message(tui::Message::nothing_written)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string keys = typed({c.typed});
    EXPECT_EQ(messages_after(keys), c.messages);
    const EditorRun run(keys + std::string(c.messages.size(), ' '));
    if (c.band == 0) {
      EXPECT_EQ(run.cursor_row(), 8);
      EXPECT_EQ(run.field(8), "144");
      continue;
    }
    const EditorRun completed(keys + typed({"sm5abc", "1200", "59", "59", "jo89", ""}));
    ASSERT_EQ(completed.records().size(), 1u);
    EXPECT_EQ(completed.records()[0].band_mhz, c.band);
  }
}

TEST(QsoEditor, LocatorGoesThroughTheCodec) {
  const struct {
    const char* typed;
    std::vector<std::string> messages;
  } cases[] = {
      {"jo8", {message(tui::Message::locator_length)}},
      {"", {message(tui::Message::locator_length)}},
      {"j!89", {message(tui::Message::locator_character)}},
  };
  const std::string before = typed({"", "sm5abc", "1200", "59", "59"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string keys = before + typed({c.typed});
    EXPECT_EQ(messages_after(keys), c.messages);
    const EditorRun run(keys + " ");
    EXPECT_EQ(run.cursor_row(), 13);
    EXPECT_EQ(run.field(13), "");
  }
  const EditorRun accepted(before + typed({"jo89ab"}));
  EXPECT_EQ(accepted.field(13), "JO89AB");
  EXPECT_EQ(accepted.cursor_row(), 14);
}

TEST(QsoEditor, UpAndDownMoveBetweenFieldsAndDropWhatWasTyped) {
  const struct {
    const char* keys;
    int row;
    const char* call_sign_field;
  } cases[] = {
      // The call sign field being edited shows empty.
      {"<Enter>sm5abc<Enter>12<Up>", 9, ""},
      {"<Enter>sm5abc<Enter><Up>dl1x<Down>", 10, "SM5ABC"},
      // Up on the first field of a new log does nothing.
      {"<Enter>sm5abc<Enter><Up><Up><Up>", 8, "SM5ABC"},
      // Down on the last field drops the new QSO and starts another.
      {"<Enter>sm5abc<Enter><Down><Down><Down><Down><Down>", 8, ""},
      // Help and Alt-X leave the field as it was.
      {"<Enter><F1> <Alt-H> <Alt-X>", 9, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const EditorRun run(c.keys);
    EXPECT_EQ(run.cursor_row(), c.row);
    EXPECT_EQ(run.cursor_column(), 25);
    EXPECT_EQ(run.field(9), c.call_sign_field);
    EXPECT_EQ(run.field(10), "");
    EXPECT_EQ(run.header(), "QSO to bee entered, new log");
    EXPECT_TRUE(run.records().empty());
  }
  const EditorRun help("<F1>");
  EXPECT_EQ(trimmed(help.machine.text(3, 4, 76)), "EN line 75");
}

TEST(QsoEditor, LeafingThroughTheStoredQsos) {
  const EditorSetup three{.log = log_of({"SM0A", "SM0B", "SM0C"})};
  const std::string last_field = "<Down><Down><Down><Down><Down><Down>";
  const struct {
    std::string keys;
    const char* header;
    const char* call_sign;
    int row;
  } cases[] = {
      // The old log goes on with the band and mode of its last QSO.
      {"", "QSO to bee entered (   4)", "", 8},
      {"<Up>", "QSO number    3", "SM0C", 8},
      {"<Up><Up><Up>", "QSO number    1", "SM0A", 8},
      {"<Up><Up><Up><Up>", "QSO number    1", "SM0A", 8},
      {"<Up><Up><Up>" + last_field + "<Down>", "QSO number    2", "SM0B", 14},
      {"<Up>" + last_field + "<Down>", "QSO to bee entered (   4)", "", 8},
      {last_field + "<Down>", "QSO to bee entered (   4)", "", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const EditorRun run(kKeepOldLog + c.keys, three);
    EXPECT_EQ(run.header(), c.header);
    EXPECT_EQ(run.field(9), c.call_sign);
    EXPECT_EQ(run.cursor_row(), c.row);
    if (std::string(c.header).starts_with("QSO to bee")) {
      EXPECT_EQ(run.field(8), "1296");
      EXPECT_EQ(run.field(14, 29, 35), "SSB");
      EXPECT_EQ(run.field(10), "");
    } else {
      EXPECT_EQ(run.field(10), "10.15");
      EXPECT_EQ(run.field(13), "JO89");
    }
    EXPECT_EQ(run.records(), records_in(*three.log));
  }
}

TEST(QsoEditor, ControlBytesOfALoggedQsoAreDrawnAsGlyphsAndMoveNothing) {
  // A CR inside a call once took the cursor back and overwrote the call panel.
  std::vector<QsoRecord> records = {logged("SM5\rPWNS"), logged("SM0B")};
  records[0].locator = "\x1b[5m\a\b";
  for (const std::string keys : {"<Up><Up>", "sm5"}) {
    const EditorRun run(kKeepOldLog + keys, {.log = log_of(records)});
    if (keys == "<Up><Up>") {
      EXPECT_EQ(run.field(9), "SM5♪PWNS");
      EXPECT_EQ(run.field(13), "←[5m•◘");
    }
    for (int row = 1; row <= 25; ++row) {
      const std::string text = run.machine.row(row);
      for (size_t at = text.find("PWNS"); at != std::string::npos; at = text.find("PWNS", at + 1)) {
        EXPECT_TRUE(std::string_view(text).substr(0, at).ends_with("SM5♪"))
            << keys << ", row " << row << ": " << text;
      }
    }
  }
}

TEST(QsoEditor, CorrectingAStoredQsoRewritesItInPlace) {
  const EditorSetup three{.log = log_of({"SM0A", "SM0B", "SM0C"})};
  const std::string to_second = std::string(kKeepOldLog) + "<Up><Up>";
  const auto before = records_in(*three.log);
  const struct {
    const char* what;
    std::vector<std::string_view> fields;  // typed into the band to the mode
    QsoRecord after;
  } cases[] = {
      {"Enter through every field keeps them all", {"", "", "", "", "", "", ""}, before[1]},
      {"the time corrected, Enter through the others",
       {"", "", "1300", "", "", "", ""},
       {432, "SM0B", 13.0, "59    ", "57    ", "JO89", "FM", ""}},
      {"every field typed anew",
       {"144", "dl1xx", "0005", "55", "5", "kp20", "cw"},
       {144, "DL1XX", 0.05, "55    ", "5     ", "KP20", "CW", ""}},
      {"a blank empties the call, the time, the reports and the locator",
       {"", " ", " ", " ", "  ", " ", ""},
       {432, "", 0, "      ", "      ", "", "FM", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string keys = to_second;
    for (const auto field : c.fields) keys += std::string(field) + "<Enter>";
    const EditorRun run(keys, three);
    EXPECT_EQ(run.message(), "") << "nothing refused";
    auto expected = before;
    expected[1] = stored(c.after);
    EXPECT_EQ(run.records(), expected);
    EXPECT_EQ(run.header(), "QSO number    2");
    EXPECT_EQ(run.field(9), expected[1].call_sign);
    EXPECT_EQ(run.cursor_row(), 8);
  }

  // A new QSO goes on as ever: an empty time is refused.
  EXPECT_EQ(messages_after(typed({"", "sm5abc", ""})),
            (std::vector{message(tui::Message::nothing_written),
                         message(tui::Message::time_out_of_range)}));
}

TEST(QsoEditor, ABlankEmptiesTheNotesOfAStoredQso) {
  std::vector<QsoRecord> records = {
      {144, "SM0A", 10.15, "59    ", "57    ", "JO89", "FM", "Nr 001"}};
  const EditorSetup with_notes{.log = log_of(records), .variant = {2, true}};
  const std::string to_notes =
      std::string(kKeepOldLog) + "<Up>" + typed({"", "", "", "", "", "", ""});
  EXPECT_EQ(EditorRun(to_notes + "<Enter>", with_notes).records(), records_in(log_of(records)))
      << "Enter keeps them";
  records[0].notes.clear();
  EXPECT_EQ(EditorRun(to_notes + " <Enter>", with_notes).records(), records_in(log_of(records)));
}

TEST(QsoEditor, AWorkFileLeftOverIsToldAndItsQsosKept) {
  const std::string three = log_of({"SM0A", "SM0B", "SM0C"});
  const struct {
    const char* name;
    std::optional<std::string> log;
    station::Language language;
    const char* message;
    std::string log_after;
  } cases[] = {
      {"no log", std::nullopt, 0, " QTHREC.TMP is the log QTHREC.REC again !", three},
      {"no log, in Swedish", std::nullopt, 1, " QTHREC.TMP är loggen QTHREC.REC igen !", three},
      {"beside the log", log_of({"SM0X"}), 0, " QTHREC.TMP is kept as QTHREC.SAV !",
       log_of({"SM0X"})},
      {"beside the log, in Swedish", log_of({"SM0X"}), 1, " QTHREC.TMP sparad som QTHREC.SAV !",
       log_of({"SM0X"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditorSetup setup = {.log = c.log, .work = three, .language = c.language};
    const EditorRun told("", setup);
    EXPECT_EQ(told.message(), c.message);
    const EditorRun run(std::string(" ") + kKeepOldLog, setup);
    EXPECT_EQ(run.records(), records_in(c.log_after));
    EXPECT_EQ(on_disk(run.machine.files.path_of("QTHREC.SAV")),
              c.log ? std::optional(three) : std::nullopt);
    EXPECT_FALSE(run.machine.files.exists(kWorkName));
  }
}

TEST(QsoEditor, AWorkFileThatIsNoRegularFileIsToldAndLeftAlone) {
  const EditorSetup setup = {.log = log_of({"SM0A", "SM0B"}), .folders = {kWorkName}};
  EXPECT_EQ(EditorRun("", setup).message(), " QTHREC.TMP: no regular file, left alone !");
  const EditorRun deleting(std::string(" ") + kKeepOldLog + "<Up><F9>y", setup);
  EXPECT_EQ(deleting.message(), " QTHREC.TMP: no regular file, left alone !");
  const EditorRun refused(std::string(" ") + kKeepOldLog + "<Up><F9>y ", setup);
  EXPECT_EQ(refused.message(), " Log unchanged: writing QTHREC.REC failed");
  EXPECT_EQ(refused.records(), records_in(*setup.log));
  EXPECT_TRUE(std::filesystem::exists(refused.machine.files.path_of(kWorkName) / "kept"));
}

TEST(QsoEditor, DeletingAsksAndRemovesTheQsoShown) {
  const std::string five = log_of({"SM0A", "SM0B", "SM0C", "SM0D", "SM0E"});
  const auto records = records_in(five);
  const struct {
    const char* name;
    std::string log;
    std::string keys;
    station::Language language;
    std::vector<QsoRecord> after;
    const char* header;
    const char* call_sign;
  } cases[] = {
      {"entry mode: nothing asked", five, "<F9>", 0, records, "QSO to bee entered (   6)", ""},
      {"QSO 3 of 5",
       five,
       "<Up><Up><Up><F9>y",
       0,
       {records[0], records[1], records[3], records[4]},
       "QSO number    3",
       "SM0D"},
      {"Swedish J",
       five,
       "<Up><Up><Up><F9>J",
       1,
       {records[0], records[1], records[3], records[4]},
       "QSO nummer    3",
       "SM0D"},
      {"not confirmed", five, "<Up><Up><Up><F9>n", 0, records, "QSO number    3", "SM0C"},
      // A function key answers no and types nothing.
      {"answered with F1", five, "<Up><Up><Up><F9><F1>", 0, records, "QSO number    3", "SM0C"},
      {"the last QSO",
       five,
       "<Up><F9>y",
       0,
       {records[0], records[1], records[2], records[3]},
       "QSO to bee entered (   5)",
       ""},
      {"the only QSO", log_of({"SM0A"}), "<Up><F9>y", 0, {}, "QSO to bee entered, new log", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditorRun run(kKeepOldLog + c.keys, {.log = c.log, .language = c.language});
    EXPECT_EQ(run.records(), c.after);
    EXPECT_EQ(run.header(), c.header);
    EXPECT_EQ(run.cursor_row(), 8);
    EXPECT_EQ(run.cursor_column(), 25);
    EXPECT_EQ(run.field(9), c.call_sign);
    EXPECT_EQ(run.message(), "");
    EXPECT_FALSE(run.machine.files.exists(kWorkName));
  }
  const EditorRun asking(std::string(kKeepOldLog) + "<Up><F9>", {.log = five});
  EXPECT_EQ(asking.message(), "  Sure to delete ? ( Y or N )");
  EXPECT_EQ(trimmed(asking.machine.text(21, 15, 58)), "");
}

TEST(QsoEditor, InsertingPutsADefaultQsoAfterTheOneShown) {
  const std::string three = log_of({"SM0A", "SM0B", "SM0C"});
  const auto records = records_in(three);
  const QsoRecord fresh{144, "", 0, "", "", "", "CW", ""};
  const struct {
    const char* name;
    std::string keys;
    std::vector<QsoRecord> after;
    const char* header;
  } cases[] = {
      {"after QSO 2 of 3",
       "<Up><Up><F10>y",
       {records[0], records[1], fresh, records[2]},
       "QSO number    3"},
      {"not confirmed", "<Up><Up><F10>n", records, "QSO number    2"},
      // In entry mode after the last one; the half-typed QSO is dropped.
      {"entry mode",
       "<Enter>dl1xyz<Enter><F10>j",
       {records[0], records[1], records[2], fresh},
       "QSO number    4"},
      // The inserted QSO is rewritten in place when completed.
      {"completed",
       "<Up><Up><F10>y" + typed({"", "dl1xyz", "1100", "59", "59", "jn58", ""}),
       {records[0], records[1], stored({144, "DL1XYZ", 11, "59    ", "59    ", "JN58", "CW", ""}),
        records[2]},
       "QSO number    3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditorRun run(kKeepOldLog + c.keys, {.log = three});
    EXPECT_EQ(run.records(), c.after);
    EXPECT_EQ(run.header(), c.header);
  }
  const EditorRun inserted(std::string(kKeepOldLog) + "<Up><Up><F10>y", {.log = three});
  EXPECT_EQ(inserted.field(8), "144");
  EXPECT_EQ(inserted.field(9), "");
  EXPECT_EQ(inserted.field(10), "") << "a default QSO has no time yet";
  EXPECT_EQ(inserted.field(14, 29, 35), "CW");
  const EditorRun asking(std::string(kKeepOldLog) + "<F10>", {.log = three});
  EXPECT_EQ(asking.message(), "  Sure to insert ? ( Y or N )");
}

TEST(QsoEditor, OldFileQuestionInEitherLanguage) {
  const std::string old_log = log_of({"SM0A", "SM0B"});
  const struct {
    station::Language language;
    const char* answer;
    bool new_log;
  } cases[] = {
      {0, "Y", true}, {0, "y", true},  {0, "J", true},  {0, "j", true},     {1, "y", true},
      {1, "J", true}, {0, "n", false}, {1, "N", false}, {0, "<F1>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " in language " + std::to_string(c.language));
    const EditorRun asking("", {.log = old_log, .language = c.language});
    EXPECT_EQ(asking.header(), c.language == 0 ? "Old file loaded !" : "Gamla filen laddad !");
    EXPECT_EQ(asking.machine.backgrounds(5).substr(9, 17), std::string(17, '0'));
    EXPECT_EQ(asking.message(), c.language == 0 ? "   Delete old file ? ( Y or N )"
                                                : "   Sudda gamla filen ? ( J eller N )");

    const EditorRun answered(c.answer + std::string(c.new_log ? " " : ""),
                             {.log = old_log, .language = c.language});
    const auto backup = on_disk(answered.machine.files.path_of(kBackupName));
    if (c.new_log) {
      EXPECT_EQ(EditorRun(c.answer, {.log = old_log, .language = c.language}).message(),
                c.language == 0 ? " The old log is kept as QTHREC.BAK !"
                                : " Gamla loggen sparad som QTHREC.BAK !");
      EXPECT_TRUE(answered.records().empty());
      EXPECT_EQ(backup, old_log);
      EXPECT_EQ(answered.header(),
                c.language == 0 ? "QSO to bee entered, new log" : "QSO för inmatning , ny log");
      EXPECT_EQ(answered.field(8), "144");
    } else {
      EXPECT_EQ(answered.records(), records_in(old_log));
      EXPECT_FALSE(backup);
      EXPECT_EQ(answered.header(),
                c.language == 0 ? "QSO to bee entered (   3)" : "QSO för inmatning  (   3)");
      EXPECT_EQ(answered.field(8), "1296");
      EXPECT_EQ(answered.cursor_column(), 25);
    }
  }
}

TEST(QsoEditor, ANewLogLosesNoBackupAndSaysWhatIsKept) {
  const std::string old_log = log_of({"SM0A"});
  const EditorRun moved("y", {.log = old_log, .backup = "an older backup"});
  EXPECT_EQ(moved.message(), " Old log QTHREC.BAK, the one before .BA1 !");
  EXPECT_EQ(on_disk(moved.machine.files.path_of(kBackupName)), old_log);
  EXPECT_EQ(on_disk(moved.machine.files.path_of("QTHREC.BA1")), "an older backup");
  EXPECT_TRUE(moved.records().empty());

  // Y a second time, the log still empty: the backup stays.
  const EditorRun empty("y", {.log = "", .backup = old_log, .language = 1});
  EXPECT_EQ(empty.message(), " Tom logg: säkerhetskopiorna är orörda !");
  EXPECT_EQ(on_disk(empty.machine.files.path_of(kBackupName)), old_log);
  EXPECT_FALSE(on_disk(empty.machine.files.path_of("QTHREC.BA1")));
  const EditorRun going_on("y ", {.log = "", .backup = old_log});
  EXPECT_EQ(going_on.header(), "QSO to bee entered, new log");

  EditorSetup all_taken{.log = old_log};
  all_taken.folders.assign(kBackupNames.begin(), kBackupNames.end());
  const EditorRun refused("y", all_taken);
  EXPECT_EQ(refused.message(), " QTHREC.BAK to .BA9 all taken: log kept !");
  const EditorRun kept("y ", all_taken);
  EXPECT_EQ(kept.header(), "QSO to bee entered (   2)");
  EXPECT_EQ(kept.records(), records_in(old_log));
}

TEST(QsoEditor, AnOldLogWithoutAWholeRecordIsAskedAboutAndKeptAsANewOne) {
  for (const std::string log : {"", "\x01"}) {
    SCOPED_TRACE(log.size());
    const EditorRun asking("", {.log = log});
    EXPECT_EQ(asking.header(), "Old file loaded !");
    const EditorRun kept(std::string(kKeepOldLog) + "<Up>", {.log = log});
    EXPECT_EQ(kept.header(), "QSO to bee entered, new log");
    EXPECT_EQ(kept.field(8), "144");
    // The first QSO is record 1, in the place of the incomplete one.
    const EditorRun first(kKeepOldLog + typed({"", "sm5abc", "1230", "599", "599", "jo89", ""}),
                          {.log = log});
    EXPECT_EQ(first.records(),
              std::vector{stored({144, "SM5ABC", 12.3, "599   ", "599   ", "JO89", "CW", ""})});
  }
}

TEST(QsoEditor, SysFaultWhenTheOldLogCannotBeMoved) {
  const std::string log = log_of({"SM0A", "SM0B"});
  // The operation that moves the log, as a run without faults makes it.
  const EditorRun clean("y", {.log = log});
  const auto steps = clean.machine.file_system.trace();
  const auto move = std::ranges::find(steps, "rename QTHREC.REC QTHREC.BAK");
  ASSERT_NE(move, steps.end());
  const EditorSetup setup{.log = log,
                          .failing_operation = static_cast<int>(move - steps.begin()) + 1};
  const EditorRun told("y", setup);
  EXPECT_EQ(told.header(), "sys fault");
  EXPECT_EQ(told.message(), " sys fault: the old log stays in use !");

  const EditorRun going_on("y ", setup);
  EXPECT_EQ(going_on.header(), "QSO to bee entered (   3)");
  EXPECT_EQ(going_on.field(8), "1296");
  EXPECT_EQ(going_on.records(), records_in(*setup.log));
}

TEST(QsoEditor, ALogThatCannotBeOpenedIsReportedAndTheEditorReturns) {
  const EditorSetup setup{.folders = {kLogName}};
  const EditorRun told("", setup);
  EXPECT_EQ(told.message(), "QTHREC.REC cannot be opened or created !");
  const EditorRun returned(" ", setup);
  EXPECT_TRUE(returned.ended);
  EXPECT_EQ(returned.ui.windows.depth, 0);
  EXPECT_EQ(trimmed(returned.machine.text(24, 1, 79)), "");
  EXPECT_TRUE(std::filesystem::exists(returned.machine.files.path_of(kLogName) / "kept"));
}

TEST(QsoEditor, ASideFileThatIsNoRegularFileIsReportedAndTheEditorReturns) {
  for (const station::Language language : {0, 1}) {
    const EditorSetup setup{
        .log = log_of({"SM0A"}), .folders = {kIdentitiesName}, .language = language};
    const EditorRun told("", setup);
    EXPECT_EQ(told.message(), language == 0 ? " QTHREC.QID is no regular file: move it !"
                                            : " QTHREC.QID är ingen vanlig fil: flytta !");
    const EditorRun returned(" ", setup);
    EXPECT_TRUE(returned.ended);
    EXPECT_EQ(returned.records(), records_in(log_of({"SM0A"})));
    EXPECT_TRUE(std::filesystem::exists(returned.machine.files.path_of(kIdentitiesName) / "kept"));
  }
}

TEST(QsoEditor, AFailedWriteKeepsTheQsoOnTheFormToBeStoredAgain) {
  const std::string qso_keys = typed({"", "sm5abc", "1230", "599", "599", "jo89", ""});
  const EditorRun failed(qso_keys, {.failing_writes = 1});
  EXPECT_EQ(failed.message(), " QSO not saved: writing QTHREC.REC failed");
  EXPECT_TRUE(failed.records().empty());

  const EditorRun after(qso_keys + " ", {.failing_writes = 1});
  EXPECT_EQ(after.field(9), "SM5ABC");
  EXPECT_EQ(after.cursor_row(), 14);
  EXPECT_EQ(after.header(), "QSO to bee entered, new log");

  const EditorRun again(qso_keys + " <Enter>", {.failing_writes = 1});
  EXPECT_EQ(again.records(),
            std::vector{stored({144, "SM5ABC", 12.3, "599   ", "599   ", "JO89", "CW", ""})});
  EXPECT_EQ(again.header(), "QSO to bee entered (   2)");

  // A delete or an insert that cannot be written leaves the log as it was.
  const std::string three = log_of({"SM0A", "SM0B", "SM0C"});
  for (const char* keys : {"<Up><Up><F9>y", "<Up><Up><F10>y"}) {
    SCOPED_TRACE(keys);
    const EditorRun unchanged(kKeepOldLog + std::string(keys), {.log = three, .failing_writes = 1});
    EXPECT_EQ(unchanged.message(), " Log unchanged: writing QTHREC.REC failed");
    EXPECT_EQ(on_disk(unchanged.machine.files.path_of(kLogName)), three);
  }
}

TEST(QsoEditor, The32768thQsoIsRefused) {
  const std::string full(static_cast<size_t>(kMaxLogRecords) * kQsoRecordSize, '\0');
  const std::string qso_keys = typed({"", "sm5abc", "1230", "599", "599", "jo89", ""});
  for (const std::string& keys : {qso_keys, std::string("<F10>y"), std::string("<Up><F10>y")}) {
    SCOPED_TRACE(keys);
    const EditorRun run(kKeepOldLog + keys, {.log = full});
    EXPECT_EQ(run.message(), "    Log full: at most 32767 QSOs !");
    EXPECT_EQ(on_disk(run.machine.files.path_of(kLogName)), full);
  }

  // The numbers past the limit do not wrap, and the refused QSO stays on the form.
  EXPECT_EQ(EditorRun(kKeepOldLog, {.log = full}).header(), "QSO to bee entered (32768)");
  EXPECT_EQ(EditorRun(std::string(kKeepOldLog) + "<Up>", {.log = full}).header(),
            "QSO number 32767");
  const EditorRun refused(kKeepOldLog + qso_keys + " ", {.log = full});
  EXPECT_EQ(refused.field(9), "SM5ABC");
  EXPECT_EQ(refused.cursor_row(), 14);
}

// Row r outside the field areas and the aids panel's lines, which show what
// the log holds: the glyphs, then the colours; such a cell reads '#'.
std::string outside_the_fields(const testing_support::ScriptedMachine& machine, int r) {
  const std::string foregrounds = machine.foregrounds(r), backgrounds = machine.backgrounds(r);
  std::string glyphs, colours;
  for (int column = 1; column <= platform::kColumns; ++column) {
    const bool in_panel = r > kAidsFrame.top && r < kAidsFrame.bottom && column > kAidsFrame.left &&
                          column < kAidsFrame.right;
    const bool field =
        in_panel || (r >= form_row::band && r <= form_row::mode &&
                     column >= form_field(r).area.left && column <= form_field(r).area.right);
    glyphs += field ? "#" : machine.text(r, column, column);
    colours +=
        field ? std::string("##") : std::string{foregrounds[column - 1], backgrounds[column - 1]};
  }
  return glyphs + " " + colours;
}

TEST(QsoEditor, AnyBytesInTheLogAreShownWithoutHarm) {
  std::mt19937 random(61);
  std::string junk(4 * kQsoRecordSize + 7, '\0');
  for (char& byte : junk) byte = static_cast<char>(random());
  // The last QSO at the extremes: the largest time, every text at its capacity.
  std::fill_n(junk.begin() + 3 * kQsoRecordSize, kQsoRecordSize, '\xFF');
  const std::string plain = log_of({"SM0A", "SM0B", "SM0C", "SM0D"});
  const std::string to_last_field = "<Down><Down><Down><Down><Down><Down>";
  for (const std::string& keys : {std::string("<Up>"), std::string("<Up><Up>"),
                                  "<Up><Up><Up><Up>" + to_last_field + "<Down>"}) {
    SCOPED_TRACE(keys);
    const EditorRun shown(kKeepOldLog + keys, {.log = junk});
    const EditorRun like(kKeepOldLog + keys, {.log = plain});
    // Control codes and overlong values stay inside their fields: the header,
    // the frame, the prompts and the rest of the screen are as for any log.
    for (int row = 1; row <= platform::kRows; ++row) {
      EXPECT_EQ(outside_the_fields(shown.machine, row), outside_the_fields(like.machine, row))
          << row;
    }
    EXPECT_EQ(shown.cursor_row(), like.cursor_row());
    EXPECT_EQ(shown.cursor_column(), like.cursor_column());
  }
  const EditorRun left(std::string(kKeepOldLog) + "<Up><Up><Up><Up><Down><Esc>", {.log = junk});
  EXPECT_TRUE(left.ended);
  EXPECT_EQ(on_disk(left.machine.files.path_of(kLogName)), junk);
}

}  // namespace
}  // namespace contest
