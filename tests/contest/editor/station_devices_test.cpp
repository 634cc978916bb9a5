// The QSO editor with the station's devices on the scripted machine: the
// rotator that F7 and F8 turn and the panel shows, and the network that
// hears of every QSO stored, corrected and deleted, and of the rig.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contest/editor/editor_files.hpp"
#include "contest/editor/packet_checks.hpp"
#include "contest/editor/qso_editor.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/log/side_file.hpp"
#include "support/packet_xml.hpp"
#include "support/scripted_machine.hpp"
#include "support/trimmed.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using testing_support::ScriptedMachine;
using testing_support::trimmed;
using testing_support::XmlPacket;

struct StationSetup {
  LogVariant variant = {2, false};
  station::Language language = 0;
  BroadcastNames names{"sm6xyz", "NAC 144 & <co>"};
  std::optional<std::vector<QsoRecord>> log{};
};

// 2026-09-05 12:41:00 UTC.
constexpr int64_t kClock = 1788612060;

// The editor from home JO89 with the machine's clock at kClock, on a script
// that may act between keys.
struct StationRun {
  StationRun(const std::function<void(ScriptedMachine&)>& script, const StationSetup& setup = {})
      : ui(machine.devices()) {
    machine.clock.set(std::chrono::sys_seconds(std::chrono::seconds(kClock)));
    machine.write_help_file("ZEPRANEN.HLP", "EN");
    machine.write_help_file("ZEPRANSW.HLP", "SW");
    if (setup.log) machine.write_file(kLogName, log_of(*setup.log));
    tui::reset_window_stack(ui);
    ui.settings.language = setup.language;
    script(machine);
    testing_support::waits_for_key(
        [&] { edit_qso_log(ui, setup.variant, "JO89", nullptr, setup.names); });
  }
  StationRun(const std::string& keys, const StationSetup& setup = {})
      : StationRun([&keys](ScriptedMachine& m) { m.keyboard.type(keys); }, setup) {}

  std::string panel(int row) const { return trimmed(machine.text(row, 48, 78)); }
  std::vector<XmlPacket> packets() const { return sent_packets(machine); }
  std::vector<QsoRecord> records() const { return log_records(machine); }
  std::vector<SideEntry> side_file() const { return side_file_entries(machine); }

  ScriptedMachine machine;
  tui::Ui ui;
};

std::string fields(std::initializer_list<std::string_view> texts) {
  std::string keys;
  for (const auto text : texts) keys += std::string(text) + "<Enter>";
  return keys;
}

TEST(StationDevices, OnePacketPerQsoStoredCorrectedAndDeletedWithTheSameIdAsTheSideFile) {
  // Three QSOs; the second corrected; one inserted after it and completed;
  // the first deleted.
  const std::string keys =
      fields({"144", "sm5abc", "1230", "59001", "57003", "jo99ab", "ssb", "T&<<J>'\"x"}) +
      fields({"", "oh2xyz", "1235", "599", "579", "kp20le", "cw", ""}) +
      fields({"432", "la1k", "1240", "59", "59", "jo59jw", "", ""}) + "<Up><Up>" +
      fields({"", "oh2xyz/p", "1236", "599", "579", "kp20le", "", ""}) + "<F10>y" +
      fields({"144", "sm7aaa", "1237", "59", "59", "jo65", "", ""}) + "<Up><Up><F9>y";
  const StationRun run(keys, {.variant = {1, true}});
  const auto packets = run.packets();
  std::vector<std::string> roots;
  for (const auto& packet : packets) roots.push_back(packet.root);
  ASSERT_EQ(roots, (std::vector<std::string>{"contactinfo", "contactinfo", "contactinfo",
                                             "contactreplace", "contactinfo", "contactdelete"}));
  const auto records = run.records();
  const auto side = run.side_file();
  ASSERT_EQ(records.size(), 3u);
  ASSERT_EQ(side.size(), 3u);
  for (const auto& entry : side) EXPECT_EQ(entry.stored_at, kClock) << "stored at the clock's time";
  // The log now: OH2XYZ/P, SM7AAA, LA1K.
  EXPECT_EQ(records[0].call_sign, "OH2XYZ/P");
  const auto expect = [](const XmlPacket& packet, const QsoRecord& record, const SideEntry& entry,
                         const std::map<std::string, std::string>& more) {
    expect_packet_of(packet, record, entry, "SM6XYZ", "NAC 144 & <co>", more);
  };
  expect(packets[3], records[0], side[0],
         {{"snt", "599"},
          {"sntnr", "0"},
          {"rcv", "579"},
          {"rcvnr", "0"},
          {"oldcall", "OH2XYZ"},
          {"oldtimestamp", packet_timestamp(side[0].stored_at, 12.35)}});
  expect(packets[4], records[1], side[1], {{"snt", "59"}, {"rcv", "59"}});
  expect(packets[2], records[2], side[2], {{"snt", "59"}, {"rcvnr", "0"}});
  // The insert and the delete left the others their ids.
  EXPECT_EQ(packets[1]["ID"], side[0].id);
  EXPECT_EQ(packets[2]["ID"], side[2].id);
  // The deleted QSO, as it was stored.
  EXPECT_EQ(packets[0]["call"], "SM5ABC");
  EXPECT_EQ(packets[0]["snt"], "59");
  EXPECT_EQ(packets[0]["sntnr"], "1");
  EXPECT_EQ(packets[0]["rcv"], "57");
  EXPECT_EQ(packets[0]["rcvnr"], "3");
  EXPECT_EQ(packets[0]["comment"], "T&<J>'\"x");
  EXPECT_EQ(packets[5]["ID"], packets[0]["ID"]);
  EXPECT_EQ(packets[5]["call"], "SM5ABC");
  std::set<std::string> ids;
  for (const auto& entry : side) ids.insert(entry.id);
  ids.insert(*packets[0]["ID"]);
  EXPECT_EQ(ids.size(), 4u);
}

TEST(StationDevices, TheRigsFrequencyGoesWithTheQsoAndEachChangeOfTheRigAsRadioInfo) {
  const StationRun run([](ScriptedMachine& m) {
    m.rig.tune(144.3001e6, "USB");
    m.keyboard.type(fields({"", "sm5abc", "1230", "59", "59", "jo99ab", ""}));
    m.keyboard.pause([&m] { m.rig.tune(144.3001e6, "USB"); });
    m.keyboard.type("<Enter>");
    m.keyboard.pause([&m] { m.rig.tune(432.2e6, "CW"); });
    m.keyboard.type("<Enter>");
  });
  const auto packets = run.packets();
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[0].root, "RadioInfo");
  EXPECT_EQ(packets[0]["Freq"], "14430010");
  EXPECT_EQ(packets[0]["Mode"], "USB");
  EXPECT_EQ(packets[1].root, "contactinfo");
  EXPECT_EQ(packets[1]["rxfreq"], "14430010");
  EXPECT_EQ(packets[1]["mode"], "SSB");
  EXPECT_EQ(run.side_file().at(0).frequency, 144'300'100u);
  EXPECT_EQ(packets[2].root, "RadioInfo");
  EXPECT_EQ(packets[2]["Freq"], "43220000");
  EXPECT_EQ(packets[2]["Mode"], "CW");
}

TEST(StationDevices, ANetworkThatFailsIsCountedOnThePanelAndTheQsosAreStoredAllTheSame) {
  for (const station::Language language : {0, 1}) {
    const StationRun run(
        [](ScriptedMachine& m) {
          m.network.fail_next(2);
          m.keyboard.type(fields({"", "sm5abc", "1230", "59", "59", "jo99ab", ""}) +
                          fields({"", "oh2xyz", "1235", "59", "59", "kp20le", ""}));
        },
        {.language = language});
    EXPECT_EQ(run.records().size(), 2u);
    EXPECT_EQ(run.panel(16), language == 0 ? " UDP: 2 not sent" : " UDP: 2 ej skickade");
    EXPECT_EQ(run.machine.network.sent().size(), 0u);
  }
  EXPECT_EQ(StationRun(fields({"", "sm5abc", "1230", "59", "59", "jo99ab", ""})).panel(16), "");
}

TEST(StationDevices, ThePanelShowsTheAntennaAndWhereItTurns) {
  const struct {
    station::Language language;
    std::optional<platform::RotatorReading> reading;
    const char* line;
  } cases[] = {
      {0, std::nullopt, " no rotator"},
      {1, std::nullopt, " ingen rotor"},
      {0, platform::RotatorReading{237.4, std::nullopt}, " Antenna 237°"},
      {0, platform::RotatorReading{-0.3, std::nullopt}, " Antenna 0°"},
      {0, platform::RotatorReading{359.6, std::nullopt}, " Antenna 0°"},
      {0, platform::RotatorReading{-90, std::nullopt}, " Antenna 270°"},
      {0, platform::RotatorReading{12, 237}, " Antenna 12°, turning to 237°"},
      {1, platform::RotatorReading{12, 237}, " Antenn 12°, vrids mot 237°"},
  };
  for (const auto& c : cases) {
    const StationRun run(
        [&c](ScriptedMachine& m) {
          if (c.reading) m.rotator.point(c.reading->azimuth_deg, c.reading->target_deg);
        },
        {.language = c.language});
    EXPECT_EQ(run.panel(6), c.line);
  }
  // It follows the rotator while the editor waits.
  const StationRun following([](ScriptedMachine& m) {
    m.keyboard.pause([&m] { m.rotator.point(100, 200); });
    m.keyboard.type("1");
    m.keyboard.pause([&m] { m.rotator.point(200); });
  });
  EXPECT_EQ(following.panel(6), " Antenna 200°");
}

TEST(StationDevices, F7AndF8TurnTheAntennaToTheShortAndTheLongPathOfTheLocatorShown) {
  // Without a locator there is no bearing: the keys do nothing.
  EXPECT_TRUE(StationRun("<F7><Enter>sm5abc<F8>").machine.rotator.turns().empty());
  // JO89 to FN20 is 295 degrees; typed keys around F7 stay in the field.
  const std::string to_mode = fields({"", "sm5abc", "1230", "59", "59", "fn20"});
  const StationRun turned(to_mode + "s<F7>s<F8>b<Enter>");
  EXPECT_EQ(turned.machine.rotator.turns(), (std::vector<double>{295, 115}));
  ASSERT_EQ(turned.records().size(), 1u);
  EXPECT_EQ(turned.records()[0].mode, "SSB");
  // A stored QSO shown: the bearing the panel shows; the new QSO after it has none.
  std::string shown;
  const StationRun stored(
      [&shown](ScriptedMachine& m) {
        m.keyboard.type("n<Up>");
        m.keyboard.pause([&] { shown = trimmed(m.text(7, 48, 78)); });
        m.keyboard.type("<F7><Down><Down><Down><Down><Down><Down><Down><F8>");
      },
      {.log = std::vector{QsoRecord{144, "OH2XYZ", 12.3, "59    ", "59    ", "KP20LE", "CW", ""}}});
  ASSERT_EQ(stored.machine.rotator.turns().size(), 1u);
  const auto bearing = static_cast<int>(stored.machine.rotator.turns()[0]);
  EXPECT_TRUE(shown.ends_with(", " + std::to_string(bearing) + " deg")) << shown;
  EXPECT_EQ(stored.panel(7), "");
}

// Without a rig and a rotator a field waiting for its keys looks again only
// when the minute the clock shows changes; with either, at their pace.
TEST(StationDevices, WithoutARigAndARotatorTheEditorWaitsForTheNextMinute) {
  const auto waits = [](bool rig, bool rotator) {
    const StationRun run([&](ScriptedMachine& m) {
      if (!rig) m.rig.remove();
      if (!rotator) m.rotator.remove();
      m.keyboard.type("<Enter>sm5a");
      m.keyboard.pause(
          [&m] { m.clock.set(std::chrono::sys_seconds(std::chrono::seconds(kClock + 45))); });
    });
    std::vector<unsigned> asked = run.machine.keyboard.waits();
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    return asked;
  };
  // 12:41:00 until the next minute, then from 12:41:45.
  EXPECT_EQ(waits(false, false), (std::vector<unsigned>{60000, 15000}));
  EXPECT_EQ(waits(true, false), std::vector<unsigned>{250});
  EXPECT_EQ(waits(false, true), std::vector<unsigned>{250});
}

}  // namespace
}  // namespace contest
