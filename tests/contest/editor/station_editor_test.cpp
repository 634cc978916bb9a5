// The QSO editor of a position joined to a station on a scripted bucket,
// beside a position without an editor: that position's corrections and
// deletes of this position's QSOs reach the network as the editor's own do,
// and Alt-O corrects and deletes that position's QSOs from here.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "contest/editor/editor_files.hpp"
#include "contest/editor/packet_checks.hpp"
#include "contest/editor/qso_editor.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/log/side_file.hpp"
#include "contest/station_log/scripted_position.hpp"
#include "contest/station_log/station_log.hpp"
#include "contest/station_log/station_names.hpp"
#include "platform/program_version.hpp"
#include "platform/scripted/scripted_station_link.hpp"
#include "support/fresh_directory.hpp"
#include "support/packet_xml.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using testing_support::ScriptedMachine;
using testing_support::trimmed;
using testing_support::XmlPacket;

// As many as the help files hold, the station's page the last.
constexpr int kHelpLines = 274;

// 2026-09-05 12:41:00 UTC.
constexpr int64_t kClock = 1788612060;

std::chrono::sys_seconds clock_time() {
  return std::chrono::sys_seconds(std::chrono::seconds(kClock));
}

std::string fields(std::initializer_list<std::string_view> texts) {
  std::string keys;
  for (const auto text : texts) keys += std::string(text) + "<Enter>";
  return keys;
}

// The station's live QSOs of the origin as the position holds them, in station order.
std::vector<const StationEntry*> qsos_of(ScriptedPosition& position, const std::string& origin) {
  position.look();
  std::vector<const StationEntry*> found;
  for (const StationEntry* entry : position.station().qsos().in_order()) {
    if (entry->origin == origin) found.push_back(entry);
  }
  return found;
}

// The editor of position `name` on the bucket, the fields typed one by one
// (or with the suggestions on), on a script that may act between keys.
struct StationEditorRun {
  StationEditorRun(platform::ScriptedBucket& bucket, std::string name,
                   const std::function<void(ScriptedMachine&)>& script, bool suggestions = false,
                   station::Language language = station::kEnglish)
      : ui(machine.devices()),
        link(bucket),
        station(machine.files, machine.file_system, link, std::move(name)) {
    machine.clock.set(clock_time());
    machine.write_help_file("ZEPRANEN.HLP", "EN", kHelpLines);
    machine.write_help_file("ZEPRANSW.HLP", "SW", kHelpLines);
    machine.write_file(kSuggestionsFileName,
                       suggestions ? "suggestions on\r\n" : "suggestions off\r\n");
    tui::reset_window_stack(ui);
    ui.settings.language = language;
    EXPECT_TRUE(station.open());
    sources.station = &station;
    script(machine);
    testing_support::waits_for_key([&] {
      edit_qso_log(ui, {2, false}, "JO89", &sources, {"sm6xyz", "NAC 144"});
    });
  }

  std::vector<XmlPacket> packets() const { return sent_packets(machine); }
  std::vector<QsoRecord> records() const { return log_records(machine); }
  std::vector<SideEntry> side_file() const { return side_file_entries(machine); }

  ScriptedMachine machine;
  tui::Ui ui;
  platform::ScriptedStationLink link;
  StationLog station;
  EditorSources sources;
};

TEST(StationEditor, TheSentReportTakesTheSerialClaimedForThisPositionOnItsBand) {
  platform::ScriptedBucket bucket;
  const testing_support::TemporaryFolder b_folder("zepran-station-editor-");
  ScriptedPosition b(bucket, "B", b_folder.path());
  b.look();
  b.be_on(144);  // B claims 1 on the band
  b.look();
  std::string offered;
  const StationEditorRun a(
      bucket, "A",
      [&offered](ScriptedMachine& m) {
        // Enter passes over the time and the sent report, to the report received.
        m.keyboard.type(fields({"", "sm5abc"}));
        m.keyboard.pause();
        m.keyboard.pause([&m, &offered] { offered = trimmed(m.text(11, 25, 32)); });
        m.keyboard.type(fields({"599", "jo99ab"}) + "<Esc>");
      },
      true);
  EXPECT_EQ(offered, "599002");
  ASSERT_EQ(a.records().size(), 1u);
  EXPECT_EQ(a.records()[0].rst_sent, "599002");
  // Stored, it claimed its next ahead, and gave it back with the band as it left.
  EXPECT_EQ(bucket.values().at("serial.144").value, "ZSER1 2 A");
  EXPECT_EQ(bucket.values().at("band.144").value, "ZBAND1 -");
}

TEST(StationEditor, APeersCorrectionAndDeleteOfThisPositionsQsosGoOutAsTheEditorsOwn) {
  platform::ScriptedBucket bucket;
  const testing_support::TemporaryFolder b_folder("zepran-station-editor-");
  ScriptedPosition b(bucket, "B", b_folder.path());
  const StationEditorRun a(bucket, "A", [&b](ScriptedMachine& m) {
    m.keyboard.type(fields({"144", "sm5abc", "1230", "59001", "57003", "jo99ab", "ssb"}) +
                    fields({"", "oh2xyz", "1235", "599", "579", "kp20le", "cw"}));
    m.keyboard.pause([&b] {
      const auto on_a = qsos_of(b, "A");
      ASSERT_EQ(on_a.size(), 2u);
      QsoRecord corrected = decode_qso(on_a[0]->bytes);
      corrected.call_sign = "SM5ABD";
      corrected.rst_received = "57004 ";
      ASSERT_TRUE(b.station().change_others_qso(on_a[0]->id, corrected));
      ASSERT_TRUE(b.station().change_others_qso(on_a[1]->id, std::nullopt));
    });
    m.keyboard.type("<Esc>");
  });

  const auto records = a.records();
  const auto side = a.side_file();
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(side.size(), 1u);
  EXPECT_EQ(records[0].call_sign, "SM5ABD");
  const auto packets = a.packets();
  std::vector<std::string> roots;
  for (const auto& packet : packets) roots.push_back(packet.root);
  ASSERT_EQ(roots, (std::vector<std::string>{"contactinfo", "contactinfo", "contactreplace",
                                             "contactdelete"}));
  expect_packet_of(packets[2], records[0], side[0], "SM6XYZ", "NAC 144",
                   {{"snt", "59"},
                    {"sntnr", "1"},
                    {"rcv", "57"},
                    {"rcvnr", "4"},
                    {"oldcall", "SM5ABC"},
                    {"oldtimestamp", packet_timestamp(side[0].stored_at, 12.30)}});
  EXPECT_EQ(packets[3]["ID"], packets[1]["ID"]);
  EXPECT_EQ(packets[3]["call"], "OH2XYZ");
  EXPECT_EQ(packets[3]["timestamp"], packet_timestamp(kClock, 12.35));
}

// Whether a row of the screen holds the text.
bool shown_anywhere(const ScriptedMachine& m, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (m.row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

constexpr station::Language kSwedish = 1;

TEST(StationEditor, AnotherProgramVersionPresentKeepsThePositionOffTheStationAndItsQsosHere) {
  const std::string here(platform::kProgramVersion);
  struct Case {
    station::Language language;
    std::string header;
    std::string row;
  };
  for (const Case& c : {
           Case{station::kEnglish, "Refused: B runs 0.9, here " + here,
                "Station: refused · 1 waiting"},
           Case{kSwedish, "Nekad: B kör 0.9, här " + here, "Station: nekad · 1 väntar"},
       }) {
    SCOPED_TRACE(c.header);
    platform::ScriptedBucket bucket;
    platform::ScriptedStationLink b(bucket);
    b.put(position_key("B"), "ZPOS1 432 " + std::to_string(kClock) + " 0 0.9");
    std::string header;
    const StationEditorRun a(
        bucket, "A",
        [&header](ScriptedMachine& m) {
          m.keyboard.pause();  // a look at the station
          m.keyboard.pause([&] { header = m.row(5); });
          m.keyboard.type(fields({"144"}));
          m.keyboard.type(fields({"sm5abc", "1230", "59001", "57003", "jo99ab", "ssb"}));
        },
        false, c.language);
    EXPECT_EQ(a.records().size(), 1u);
    EXPECT_EQ(a.station.waiting(), 1u);
    for (const auto& [key, held] : bucket.values()) EXPECT_FALSE(id_of_key(key)) << key;
    EXPECT_NE(header.find(c.header), std::string::npos) << header;
    EXPECT_TRUE(shown_anywhere(a.machine, c.row));
  }
}

TEST(StationEditor, ThePanelNamesThePositionsPresentAndTheCallWorkedThereInTheLanguage) {
  struct Case {
    station::Language language;
    std::string also_worked;
  };
  for (const Case& c : {
           Case{station::kEnglish, "also worked on B 12.30"},
           Case{kSwedish, "även körd på B 12.30"},
       }) {
    SCOPED_TRACE(c.also_worked);
    platform::ScriptedBucket bucket;
    const testing_support::TemporaryFolder b_folder("zepran-station-editor-");
    ScriptedPosition b(bucket, "B", b_folder.path());
    b.clock().set(clock_time());
    b.look();
    b.be_on(432);
    b.store(stored({144, "SM5ABC", 12.30, "59001 ", "59001 ", "JO99AB", "SSB", ""}));
    b.look();
    std::string station_row;
    bool also_shown = false;
    const StationEditorRun a(
        bucket, "A",
        [&](ScriptedMachine& m) {
          m.keyboard.type(fields({"144", "sm5abc"}));
          m.keyboard.pause();
          m.keyboard.pause([&] {
            for (int row = 1; row <= 25; ++row) {
              const auto at = m.row(row).find("Station:");
              if (at != std::string::npos) station_row = trimmed(m.row(row).substr(at));
            }
            also_shown = shown_anywhere(m, c.also_worked);
          });
          m.keyboard.type("<Esc>");
        },
        false, c.language);
    EXPECT_TRUE(station_row.starts_with("Station: A 144 B 432")) << station_row;
    EXPECT_TRUE(also_shown);
  }
}

QsoRecord qso(const char* call, double time) {
  return stored({144, call, time, "59001 ", "59001 ", "JO99AB", "SSB", ""});
}

// What the form shows: its header line and the call.
std::string form_shown(const ScriptedMachine& m) {
  return trimmed(m.text(5, 10, 39)) + " | " + trimmed(m.text(9, 25, 36));
}

TEST(StationEditor, AStoredQsoShownKeepsItsPlaceWhenThePeerDeletesOneBeforeIt) {
  platform::ScriptedBucket bucket;
  const testing_support::TemporaryFolder b_folder("zepran-station-editor-");
  ScriptedPosition b(bucket, "B", b_folder.path());
  const StationEditorRun a(bucket, "A", [&b](ScriptedMachine& m) {
    m.keyboard.type(fields({"144", "sm5abc", "1230", "59", "59", "jo99ab", "ssb"}) +
                    fields({"", "oh1aa", "1235", "59", "59", "kp20", "ssb"}) +
                    fields({"", "la1k", "1240", "59", "59", "jo59", "ssb"}) + "<Up><Up>");
    // A corrects its second QSO while B deletes A's first.
    m.keyboard.pause([&b] {
      const auto on_a = qsos_of(b, "A");
      ASSERT_EQ(on_a.size(), 3u);
      ASSERT_TRUE(b.station().change_others_qso(on_a[0]->id, std::nullopt));
    });
    m.keyboard.type(fields({"", "oh1ab", "", "", "", "", ""}) + "<Esc>");
  });
  std::vector<std::string> calls;
  for (const QsoRecord& record : a.records()) calls.push_back(record.call_sign);
  EXPECT_EQ(calls, (std::vector<std::string>{"OH1AB", "LA1K"}));
}

TEST(StationEditor, APeersCorrectionOfTheQsoBeingCorrectedKeepsBothCorrections) {
  platform::ScriptedBucket bucket;
  const testing_support::TemporaryFolder b_folder("zepran-station-editor-");
  ScriptedPosition b(bucket, "B", b_folder.path());
  std::string header;
  const StationEditorRun a(bucket, "A", [&](ScriptedMachine& m) {
    m.keyboard.type(fields({"144", "oh1aa", "1235", "59", "59", "kp20", "ssb"}) + "<Up>" +
                    fields({"", "oh1ab"}));
    // While A corrects the call, B corrects the locator.
    m.keyboard.pause([&b] {
      const auto on_a = qsos_of(b, "A");
      ASSERT_EQ(on_a.size(), 1u);
      QsoRecord corrected = decode_qso(on_a[0]->bytes);
      corrected.locator = "KP21";
      ASSERT_TRUE(b.station().change_others_qso(on_a[0]->id, corrected));
    });
    m.keyboard.type("x<BS>");
    m.keyboard.pause([&m, &header] { header = trimmed(m.text(5, 10, 39)); });
    m.keyboard.type(fields({"", "", "", "", ""}) + "<Esc>");
  });
  EXPECT_EQ(header, "Corrected on another position");
  const auto records = a.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].call_sign, "OH1AB");
  EXPECT_EQ(records[0].locator, "KP21");
}

TEST(StationEditor, AStoredQsoShownThatThePeerDeletesLeavesANewQsoOnTheForm) {
  platform::ScriptedBucket bucket;
  const testing_support::TemporaryFolder b_folder("zepran-station-editor-");
  ScriptedPosition b(bucket, "B", b_folder.path());
  std::string shown;
  const StationEditorRun a(bucket, "A", [&](ScriptedMachine& m) {
    m.keyboard.type(fields({"144", "sm5abc", "1230", "59", "59", "jo99ab", "ssb"}) +
                    fields({"", "oh1aa", "1235", "59", "59", "kp20", "ssb"}) + "<Up>");
    m.keyboard.pause([&b] {
      const auto on_a = qsos_of(b, "A");
      ASSERT_EQ(on_a.size(), 2u);
      ASSERT_TRUE(b.station().change_others_qso(on_a[1]->id, std::nullopt));
    });
    m.keyboard.type("x<BS>");
    m.keyboard.pause([&m, &shown] { shown = form_shown(m) + " | " + trimmed(m.text(10, 25, 31)); });
    m.keyboard.type("<Esc>");
  });
  EXPECT_EQ(shown, "Deleted on another position |  | ");
  ASSERT_EQ(a.records().size(), 1u);
  EXPECT_EQ(a.records()[0].call_sign, "SM5ABC");
}

struct BrowseSetup {
  platform::ScriptedBucket bucket;
  testing_support::TemporaryFolder a_folder{"zepran-station-editor-"};
  ScriptedPosition a{bucket, "A", a_folder.path()};
};

TEST(StationEditor, AltOLeafsThroughTheOtherPositionsQsosAndCorrectsAndDeletesThemThere) {
  BrowseSetup setup;
  ScriptedPosition& a = setup.a;
  a.store(qso("SM5ABC", 10.00));
  a.store(qso("OH1AA", 10.05));
  a.store(qso("LA1K", 10.10));
  std::vector<std::string> shown;
  std::vector<std::string> corrected_on_a;
  const auto note = [&shown](ScriptedMachine& m) {
    m.keyboard.pause([&m, &shown] { shown.push_back(form_shown(m)); });
  };
  const StationEditorRun b(setup.bucket, "B", [&](ScriptedMachine& m) {
    // B's own QSO, between A's second and third in station order.
    m.keyboard.type(fields({"", "dl1xx", "1007", "59", "59", "jo62", "ssb"}) + "<Enter>sm");
    note(m);
    m.keyboard.type("<Alt-O>");
    note(m);
    m.keyboard.type("<Up>");
    note(m);
    m.keyboard.type(fields({"", "oh1ab", "", "", "", "", ""}));
    note(m);
    m.keyboard.pause([&a, &corrected_on_a] {
      a.look();
      corrected_on_a = a.calls();
    });
    m.keyboard.type("<F9>y");
    note(m);
    m.keyboard.pause([&a] { a.look(); });
    m.keyboard.type("<Esc>");
    note(m);
    m.keyboard.type("<Esc><Esc>");
  });
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "QSO to bee entered (   2) | sm",
                       "Station QSO    4 from A | LA1K",
                       "Station QSO    2 from A | OH1AA",
                       "Station QSO    2 from A | OH1AB",
                       "Station QSO    3 from A | LA1K",
                       "QSO to bee entered (   2) | sm",
                   }));
  // A's log took the correction and the delete; B's holds only its own QSO.
  EXPECT_EQ(corrected_on_a, (std::vector<std::string>{"SM5ABC", "OH1AB", "LA1K"}));
  EXPECT_EQ(a.calls(), (std::vector<std::string>{"SM5ABC", "LA1K"}));
  const auto b_log = b.records();
  ASSERT_EQ(b_log.size(), 1u);
  EXPECT_EQ(b_log[0].call_sign, "DL1XX");
}

TEST(StationEditor, AltOsFormTakesACorrectionMadeMeanwhileUnderTheOperatorsOwn) {
  BrowseSetup setup;
  ScriptedPosition& a = setup.a;
  a.store(qso("OH1AA", 10.05));
  std::string header;
  const StationEditorRun b(setup.bucket, "B", [&](ScriptedMachine& m) {
    m.keyboard.type("<Alt-O>" + fields({"", "oh1ab"}));
    // While B corrects the call, A corrects the locator.
    m.keyboard.pause([&a] {
      QsoRecord corrected = qso("OH1AA", 10.05);
      corrected.locator = "KP21";
      a.correct(0, corrected);
      a.look();
    });
    m.keyboard.type("<Enter>");
    m.keyboard.pause([&m, &header] { header = trimmed(m.text(5, 10, 39)); });
    m.keyboard.type(fields({"", "", "", ""}) + "<Esc><Esc><Esc>");
  });
  a.look();
  EXPECT_EQ(header, "OH1AA was corrected on A");
  ASSERT_EQ(a.log().log_count(), 1);
  EXPECT_EQ(a.log().read_qso(0)->call_sign, "OH1AB");
  EXPECT_EQ(a.log().read_qso(0)->locator, "KP21");
}

TEST(StationEditor, AQsoShownDeletedOnItsPositionGivesWayToTheOneBeforeAndIsNamed) {
  BrowseSetup setup;
  ScriptedPosition& a = setup.a;
  a.store(qso("SM5ABC", 10.00));
  a.store(qso("OH1AA", 10.05));
  std::string shown;
  const StationEditorRun b(setup.bucket, "B", [&](ScriptedMachine& m) {
    m.keyboard.type("<Alt-O>");
    m.keyboard.pause([&a] {
      a.remove(1);
      a.look();
    });
    m.keyboard.type("<Enter>");
    // The call's field is being read, empty: the time tells which QSO it is.
    m.keyboard.pause(
        [&m, &shown] { shown = trimmed(m.text(5, 10, 39)) + " | " + trimmed(m.text(10, 25, 31)); });
    m.keyboard.type("<Esc><Esc>");
  });
  EXPECT_EQ(shown, "OH1AA was deleted on A | 10.00");
}

TEST(StationEditor, ALineOfTheStationInTheHeaderLeavesTheFieldBeingTypedAsItWas) {
  BrowseSetup setup;
  std::string shown;
  const StationEditorRun b(setup.bucket, "B", [&](ScriptedMachine& m) {
    m.keyboard.type("<Enter>sm");
    // A announces itself with another program version: B is told in its header.
    m.keyboard.pause([&setup] {
      setup.a.link().put(position_key("A"),
                         "ZPOS1 144 " + std::to_string(kClock) + " 0 0.0.1-other");
    });
    m.keyboard.type("5a");
    m.keyboard.pause([&m, &shown] { shown = form_shown(m); });
    m.keyboard.type("<Esc><Esc>");
  });
  EXPECT_TRUE(shown.ends_with(" | sm5a")) << shown;
  EXPECT_FALSE(shown.starts_with("QSO to bee entered")) << shown;
}

TEST(StationEditor, HelpOnAStationEndsWithTheStationsPage) {
  BrowseSetup setup;
  std::vector<std::string> pages;
  const auto page_shown = [&pages](ScriptedMachine& m) {
    m.keyboard.pause([&m, &pages] {
      for (int row = 1; row <= 25; ++row) {
        const std::string text = m.text(row, 1, 80);
        if (const auto at = text.find("EN line "); at != std::string::npos) {
          pages.push_back(text.substr(at, text.find(' ', at + 8) - at));
          return;
        }
      }
    });
  };
  const StationEditorRun b(setup.bucket, "B", [&](ScriptedMachine& m) {
    m.keyboard.type("<F1>");
    page_shown(m);
    m.keyboard.type(" ");
    page_shown(m);
    m.keyboard.type(" ");
    page_shown(m);
    m.keyboard.type(" <Esc>");
  });
  // The QSO entry's page, the suggestions', the station's.
  EXPECT_EQ(pages, (std::vector<std::string>{"EN line 75", "EN line 209", "EN line 264"}));
}

TEST(StationEditor, AltOWithNoQsoOfAnotherPositionSaysSoAndTheLineGoesOn) {
  BrowseSetup setup;
  std::string shown;
  const StationEditorRun b(setup.bucket, "B", [&shown](ScriptedMachine& m) {
    m.keyboard.type("<Enter>sm<Alt-O>5a");
    m.keyboard.pause([&m, &shown] { shown = form_shown(m); });
    m.keyboard.type("<Esc><Esc>");
  });
  EXPECT_EQ(shown, "No QSO of another position | sm5a");
}

}  // namespace
}  // namespace contest
