#include "contest/keyer/keyer_messages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/keyer/cw_speed.hpp"

namespace contest {
namespace {

MessageFields sm5_working_dl1() {
  return {"SM5XYZ", "DL1ABC", "599014", "CW", "JO62QM", "JO89XL"};
}

TEST(KeyerMessages, FieldsAreFilledFromTheForm) {
  const struct {
    const char* pattern;
    const char* sent;
  } cases[] = {
      {"CQ TEST {MYCALL} TEST", "CQ TEST SM5XYZ TEST"},
      {"{CALL} {RST} {NR}", "DL1ABC 599 014"},
      {"{CALL}{RST}{NR}", "DL1ABC599014"},
      {"{CALL} UR {LOC} MY {MYLOC}", "DL1ABC UR JO62QM MY JO89XL"},
      {"TU {MYCALL}", "TU SM5XYZ"},
      {"  {MYCALL}  ", "SM5XYZ"},
      {"NO FIELDS", "NO FIELDS"},
  };
  for (const auto& c : cases) {
    const FilledMessage filled = fill_message(c.pattern, sm5_working_dl1(), false);
    EXPECT_EQ(filled.text, c.sent) << c.pattern;
    EXPECT_EQ(filled.empty_field, "") << c.pattern;
  }
}

TEST(KeyerMessages, TheReportSplitsWhereItsModeSaysAndKeepsTheSerialAsTyped) {
  const struct {
    const char* report;
    const char* mode;
    const char* sent;  // of "{RST}/{NR}"
  } cases[] = {
      {"599014", "CW", "599/014"},
      {"599 7", "CW", "599/7"},
      {"59001", "SSB", "59/001"},
      {"59A 012", "CW", "59A/012"},
  };
  for (const auto& c : cases) {
    MessageFields fields = sm5_working_dl1();
    fields.report = c.report;
    fields.mode = c.mode;
    EXPECT_EQ(fill_message("{RST}/{NR}", fields, false).text, c.sent) << c.report;
  }
}

TEST(KeyerMessages, AnEmptyFieldSendsNothingAndIsNamed) {
  const struct {
    const char* pattern;
    MessageFields fields;
    const char* empty;
  } cases[] = {
      {"{CALL} {RST} {NR}", {"SM5XYZ", "", "599014", "CW", "", ""}, "CALL"},
      {"{CALL} {RST} {NR}", {"SM5XYZ", "DL1ABC", "599", "CW", "", ""}, "NR"},
      {"{CALL} {RST} {NR}", {"SM5XYZ", "DL1ABC", "  ", "CW", "", ""}, "RST"},
      {"CQ {MYCALL}", {"", "DL1ABC", "", "CW", "", ""}, "MYCALL"},
      {"{LOC}", {"SM5XYZ", "DL1ABC", "", "CW", "", ""}, "LOC"},
      {"{MYLOC}", {"SM5XYZ", "DL1ABC", "", "CW", "JO62", ""}, "MYLOC"},
  };
  for (const auto& c : cases) {
    const FilledMessage filled = fill_message(c.pattern, c.fields, false);
    EXPECT_EQ(filled.text, "") << c.pattern << " " << c.empty;
    EXPECT_EQ(filled.empty_field, c.empty) << c.pattern;
  }
}

TEST(KeyerMessages, CutNumbersSendTheSerialsNineAsNAndZeroAsT) {
  MessageFields fields = sm5_working_dl1();
  fields.report = "599109";
  EXPECT_EQ(fill_message("{RST} {NR}", fields, true).text, "599 1TN");
  EXPECT_EQ(fill_message("{RST} {NR}", fields, false).text, "599 109");
  fields.call = "SM9A0";
  EXPECT_EQ(fill_message("{CALL}", fields, true).text, "SM9A0");
}

TEST(KeyerMessages, ControlBytesAndLettersOutsideAsciiAreNotSent) {
  EXPECT_EQ(sendable_text("QRL\x1b"
                          "4?"),
            "QRL4?");
  EXPECT_EQ(sendable_text(" TU \x8f "), "TU");
  MessageFields fields = sm5_working_dl1();
  fields.call =
      "DL1\x1b\x32"
      "5";
  EXPECT_EQ(fill_message("{CALL}", fields, false).text, "DL125");
}

TEST(KeyerMessages, TheFileGivesTheKeysItNamesTheRestStayDefault) {
  const std::vector<std::string> lines = {
      "; the contest's messages", "F3 CQ UKV {MYCALL}", "", "F5   TU 73   ", "CUT NUMBERS",
  };
  const MessageFile file = parse_message_file(lines);
  EXPECT_EQ(file.messages.texts[0], "CQ UKV {MYCALL}");
  EXPECT_EQ(file.messages.texts[1], default_messages().texts[1]);
  EXPECT_EQ(file.messages.texts[2], "TU 73");
  EXPECT_EQ(file.messages.texts[3], default_messages().texts[3]);
  EXPECT_TRUE(file.messages.cut_numbers);
  EXPECT_TRUE(file.bad_lines.empty());
  EXPECT_FALSE(default_messages().cut_numbers);
}

TEST(KeyerMessages, LinesThatAreNoMessageAreNamedAndLeftOut) {
  const std::vector<std::string> lines = {
      "F3 CQ {MYCAL}",  // no such field
      "F4 {CALL {NR}",  // not closed
      "F5 TU}",         // closed, never opened
      "F7 QRZ?",        // no such key
      "F33 x",          // no key
      "cut numbers",    // the option in capitals only
      "F6 " + std::string(kLongestMessage + 1, 'E'),
      "F6 {MYCALL} {MYLOC}",
  };
  const MessageFile file = parse_message_file(lines);
  EXPECT_EQ(file.bad_lines, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(file.messages.texts[0], default_messages().texts[0]);
  EXPECT_EQ(file.messages.texts[3], "{MYCALL} {MYLOC}");
  EXPECT_FALSE(file.messages.cut_numbers);
}

TEST(CwSpeed, PageKeysStepByTwoBetweenTenAndFifty) {
  const struct {
    int wpm, steps, changed;
  } cases[] = {{26, 1, 28},  {26, -1, 24}, {48, 1, 50},  {50, 1, 50},
               {12, -1, 10}, {10, -1, 10}, {11, -1, 10}, {49, 1, 50}};
  for (const auto& c : cases) EXPECT_EQ(changed_wpm(c.wpm, c.steps), c.changed) << c.wpm;
}

}  // namespace
}  // namespace contest
