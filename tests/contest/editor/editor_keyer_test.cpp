// The keyer in the QSO editor on the scripted machine: F3 to F6, Alt-K and
// the page keys, the panel line, Esc while a message is sent, ZEPRAN.CWM and
// the recordings of a phone mode.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "contest/editor/qso_editor.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_test_records.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"
#include "support/wav_file.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using platform::ScriptedKeyer;
using testing_support::ScriptedMachine;
using testing_support::trimmed;
using testing_support::wav_file;

constexpr int kKeyerRow = 11;
// Band, call, time and the sent report of a new QSO; the received report is read next.
constexpr const char* kQsoToTheReport = "<Enter>dl1abc<Enter>1230<Enter>599014<Enter>";

// The VHF editor of SM5XYZ at JO89XL on a script that may act between keys,
// with cwdaemon connected unless the script says otherwise.
struct KeyerRun {
  explicit KeyerRun(const std::function<void(KeyerRun&)>& script) : ui(machine.devices()) {
    machine.write_help_file("ZEPRANEN.HLP", "EN");
    machine.write_help_file("ZEPRANSW.HLP", "SW");
    machine.keyer.connect("cwdaemon");
    tui::reset_window_stack(ui);
    script(*this);
    testing_support::waits_for_key([&] {
      edit_qso_log(ui, LogVariant{2, false}, "JO89XL", nullptr, BroadcastNames{"SM5XYZ", ""});
    });
  }

  void type(std::string_view keys) { machine.keyboard.type(keys); }
  // The panel line as it stands at this point of the script.
  void look(std::string& line) {
    machine.keyboard.pause([this, &line] { line = panel(); });
  }
  // Acts between keys; the line then waits once more (F7 turns no antenna
  // here), so that the panel has been written again by the next look.
  void act(std::function<void()> action) {
    machine.keyboard.pause(std::move(action));
    machine.keyboard.type("<F7>");
  }
  std::string panel() const { return trimmed(machine.text(kKeyerRow, 49, 78)); }

  ScriptedMachine machine;
  tui::Ui ui;
};

std::vector<ScriptedKeyer::Sent> sent(std::initializer_list<ScriptedKeyer::Sent> messages) {
  return messages;
}

TEST(EditorKeyer, F4SendsTheTypedCallAndTheReportWithItsSerial) {
  std::string empty_report, sending, done;
  KeyerRun run([&](KeyerRun& r) {
    r.type("<Enter>dl1abc<F4>");  // the call typed, not yet taken; no report
    r.look(empty_report);
    r.type("<Enter>1230<Enter>599014<F4>");  // the report typed, not yet taken
    r.look(sending);
    r.act([&r] { r.machine.keyer.finish(); });
    r.look(done);
  });
  EXPECT_EQ(empty_report, "CW: {RST} is empty");
  EXPECT_EQ(run.machine.keyer.sent(), sent({{"DL1ABC 599 014", 26}}));
  EXPECT_EQ(sending, "CW 26 WPM, sending");
  EXPECT_EQ(done, "CW 26 WPM");
}

TEST(EditorKeyer, EachKeySendsItsMessageWithTheStationsValues) {
  KeyerRun run([](KeyerRun& r) {
    r.type(kQsoToTheReport);
    r.type("<Enter>jo62qm<F3><F5><F6>");
  });
  EXPECT_EQ(run.machine.keyer.sent(),
            sent({{"CQ TEST SM5XYZ SM5XYZ TEST", 26}, {"TU SM5XYZ", 26}, {"SM5XYZ", 26}}));
}

TEST(EditorKeyer, EscStopsTheMessageAndKeepsTheQso) {
  std::string after_esc;
  KeyerRun run([&](KeyerRun& r) {
    r.type(kQsoToTheReport);
    r.type("<F4><Esc>");
    r.look(after_esc);
    r.type("579003<Enter>jo62qm<Enter><Enter>");  // the QSO goes on and is stored
  });
  EXPECT_EQ(run.machine.keyer.stops(), 1);
  EXPECT_EQ(after_esc, "CW 26 WPM");
  const std::vector<QsoRecord> log = records_in(run.machine.read_file(station::kLogName));
  ASSERT_EQ(log.size(), 1U);
  EXPECT_EQ(log[0].call_sign, "DL1ABC");
  EXPECT_EQ(trimmed(log[0].rst_sent), "599014");
  EXPECT_EQ(trimmed(log[0].rst_received), "579003");
}

TEST(EditorKeyer, EscWithNothingBeingSentLeaves) {
  KeyerRun run([](KeyerRun& r) { r.type("<Esc>x"); });
  EXPECT_EQ(run.machine.keyer.stops(), 0);
  EXPECT_EQ(run.machine.keyboard.codes_left(), 1U);  // the editor had ended
}

TEST(EditorKeyer, PageKeysChangeTheSpeedByTwoWithinTenAndFifty) {
  std::string faster, slowest;
  KeyerRun run([&](KeyerRun& r) {
    r.type("<PgUp><PgUp><PgUp>");
    r.look(faster);
    r.type("<F6>");
    for (int i = 0; i < 30; ++i) r.type("<PgUp>");
    r.type("<F6>");
    for (int i = 0; i < 30; ++i) r.type("<PgDn>");
    r.type("<F6>");
    r.look(slowest);
  });
  EXPECT_EQ(faster, "CW 32 WPM");
  EXPECT_EQ(run.machine.keyer.sent(), sent({{"SM5XYZ", 32}, {"SM5XYZ", 50}, {"SM5XYZ", 10}}));
  EXPECT_EQ(slowest, "CW 10 WPM, sending");
}

TEST(EditorKeyer, AMessageTypedOnTheSpotIsSentOnEnter) {
  KeyerRun run([](KeyerRun& r) {
    r.type("<Alt-K>qrl?<Enter>");
    r.type("<Alt-K>never sent<Esc>");
  });
  EXPECT_EQ(run.machine.keyer.sent(), sent({{"qrl?", 26}}));
}

TEST(EditorKeyer, AStoredQsoSendsOnlyWhenTheKeyIsPressedTwice) {
  std::string asked;
  KeyerRun run([&](KeyerRun& r) {
    r.type(kQsoToTheReport);
    r.type("<Enter>jo62qm<Enter><Enter><Up>");  // stored, then shown again
    r.type("<F4>");
    r.look(asked);
    r.act([&r] { EXPECT_TRUE(r.machine.keyer.sent().empty()); });
    r.type("<F4>");
  });
  EXPECT_EQ(asked, "F4 again sends");
  EXPECT_EQ(run.machine.keyer.sent(), sent({{"DL1ABC 599 014", 26}}));
}

TEST(EditorKeyer, TheLineTellsAKeyerGoneOrNone) {
  std::string gone, none;
  KeyerRun run([&](KeyerRun& r) {
    r.act([&r] { r.machine.keyer.go_away(); });
    r.look(gone);
    r.act([&r] { r.machine.keyer.connect(""); });
    r.type("<F3>");
    r.look(none);
  });
  EXPECT_EQ(gone, "CW: no cwdaemon");
  EXPECT_EQ(none, "CW: no keyer (--cw)");
}

// F1 shows the keyer's page after the editor's when the station has a keyer.
TEST(EditorKeyer, HelpShowsTheKeyersPageAfterTheEditors) {
  std::string first, second;
  KeyerRun run([&](KeyerRun& r) {
    r.machine.write_help_file("ZEPRANEN.HLP", "EN", 263);
    const auto page_top = [&r](std::string& line) {
      r.machine.keyboard.pause([&r, &line] { line = trimmed(r.machine.text(3, 4, 76)); });
    };
    r.type("<F1>");
    page_top(first);
    r.type(" ");
    page_top(second);
    r.type(" ");
  });
  EXPECT_EQ(first, "EN line 75");
  EXPECT_EQ(second, "EN line 248");
}

void write(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(EditorKeyer, TheLogFoldersMessagesWinOverTheUsersAndTheProgramsOwn) {
  const struct {
    bool in_folder, in_user, in_data;
    const char* sent;
  } cases[] = {
      {true, true, true, "CQ FOLDER"},
      {false, true, true, "CQ USER"},
      {false, false, true, "CQ DATA"},
      {false, false, false, "CQ TEST SM5XYZ SM5XYZ TEST"},
  };
  for (const auto& c : cases) {
    KeyerRun run([&](KeyerRun& r) {
      if (c.in_folder) write(r.machine.dir / "ZEPRAN.CWM", "F3 CQ FOLDER\r\n");
      if (c.in_user) write(r.machine.user_dir / "ZEPRAN.CWM", "F3 CQ USER\r\n");
      if (c.in_data) r.machine.write_data_file("ZEPRAN.CWM", "F3 CQ DATA\r\n");
      r.type("<F3>");
    });
    EXPECT_EQ(run.machine.keyer.sent(), sent({{c.sent, 26}})) << c.sent;
  }
}

TEST(EditorKeyer, AFileWithABadLineSaysWhichAndCutNumbersApply) {
  std::string opened;
  KeyerRun run([&](KeyerRun& r) {
    write(r.machine.dir / "ZEPRAN.CWM", "CUT NUMBERS\r\nF4 {CALL} {SERIAL}\r\nF5 {NR}\r\n");
    r.look(opened);
    r.type("<Enter>dl1abc<Enter>1230<Enter>599109<F5>");
  });
  EXPECT_EQ(opened, "ZEPRAN.CWM: bad line 2");
  EXPECT_EQ(run.machine.keyer.sent(), sent({{"1TN", 26}}));
}

TEST(EditorKeyer, InPhoneTheKeysPlayTheRecordings) {
  const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
  std::string playing, missing, not_wav;
  KeyerRun run([&](KeyerRun& r) {
    r.machine.voice.give_output();
    r.machine.write_file("F3.WAV", wav_file(samples, 8000));
    r.machine.write_file("F5.WAV", "RIFF....WAVEjunk");
    r.type("<Enter><Enter>1230<Enter><Enter><Enter>jo62qm<Enter>ssb<Enter>");  // SSB goes on
    r.type("<F3>");
    r.look(playing);
    r.type("<Esc>");
    r.type("<F4>");
    r.look(missing);
    r.type("<F5>");
    r.look(not_wav);
  });
  ASSERT_EQ(run.machine.voice.played().size(), 1U);
  EXPECT_EQ(run.machine.voice.played()[0].samples, samples);
  EXPECT_EQ(run.machine.voice.played()[0].sample_rate, 8000U);
  EXPECT_EQ(run.machine.voice.stops(), 1);
  EXPECT_TRUE(run.machine.keyer.sent().empty());
  EXPECT_EQ(playing, "Voice: playing F3.WAV");
  EXPECT_EQ(missing, "Voice: no F4.WAV");
  EXPECT_EQ(not_wav, "F5.WAV is no 16-bit WAV");
}

TEST(EditorKeyer, InPhoneWithoutASoundOutputNothingPlays) {
  std::string said;
  KeyerRun run([&](KeyerRun& r) {
    r.machine.write_file("F3.WAV", wav_file({1, 2, 3}, 8000));
    r.type("<Enter><Enter>1230<Enter><Enter><Enter>jo62qm<Enter>fm<Enter><F3>");
    r.look(said);
  });
  EXPECT_TRUE(run.machine.voice.played().empty());
  EXPECT_EQ(said, "Voice: no sound output");
}

}  // namespace
}  // namespace contest
