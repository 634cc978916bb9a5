#include "entry/angle_entry.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_names.hpp"
#include "support/scripted_machine.hpp"
#include "tui/number_entry.hpp"
#include "tui/ui.hpp"

namespace entry {
namespace {

using testing_support::ScriptedMachine;
using testing_support::waits_for_key;

constexpr int kRow = 9;
constexpr double DmsEntry::*kParts[] = {&DmsEntry::degrees, &DmsEntry::minutes, &DmsEntry::seconds};

platform::Rect field_window(int field) {
  const int left = kDmsFieldLeft[field];
  return {left, kRow, left + kDmsFieldWidth - 1, kRow};
}

// An entry row whose three fields show "####" (a fifth character would scroll
// the one-row field), with an entry of 1, 2, 3.
class GeoAngleEntry : public testing::Test {
 protected:
  GeoAngleEntry() : ui(machine.devices()) {
    tui::reset_window_stack(ui);
    for (int field = 0; field < 3; ++field) {
      machine.screen.set_window(field_window(field));
      machine.screen.write("####");
    }
  }

  std::string field_text(int field) {
    const platform::Rect r = field_window(field);
    return machine.text(kRow, r.left, r.right);
  }

  ScriptedMachine machine;
  tui::Ui ui;
  DmsEntry entry{1, 2, 3};
};

struct AcceptedCase {
  const char* line;
  int field;
  int next;
  double value;
  const char* echo;  // the field just typed
};

void PrintTo(const AcceptedCase& c, std::ostream* os) {
  *os << '"' << c.line << "\" in field " << c.field << ": " << c.value << ", shown \"" << c.echo
      << '"';
}

// Cases are named by the line typed and its field.
template <typename Case>
std::string entry_name(const testing::TestParamInfo<Case>& info) {
  return testing_support::case_name(info.param.line) + "_field_" + std::to_string(info.param.field);
}

class GeoAngleAccepted : public GeoAngleEntry, public testing::WithParamInterface<AcceptedCase> {};

TEST_P(GeoAngleAccepted, StoresEchoesAndOpensTheNextField) {
  const auto& c = GetParam();
  const DmsEntry before = entry;
  EXPECT_EQ(dms_field_step(ui, c.line, entry, kRow, c.field), c.next);
  EXPECT_EQ(field_text(c.field), c.echo);
  for (int field = 0; field < 3; ++field) {
    EXPECT_EQ(entry.*kParts[field], field == c.field ? c.value : before.*kParts[field]);
  }
  if (c.next != kDmsComplete) {
    EXPECT_EQ(field_text(c.next), "     ");
    EXPECT_EQ(machine.screen.window(), field_window(c.next));
  }
  EXPECT_TRUE(machine.speaker.events().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GeoAngleAccepted,
                         testing::Values(AcceptedCase{"0012", 0, 1, 12, " 12# "},
                                         AcceptedCase{"-999", 1, 2, -999, "-999 "},
                                         AcceptedCase{"75", 1, 2, 75, " 75# "},
                                         AcceptedCase{"999", 2, kDmsComplete, 999, "999# "},
                                         AcceptedCase{"-", 0, 1, 0, "  0# "}),
                         entry_name<AcceptedCase>);

struct RefusedCase {
  const char* line;
  int field;
  const char* message;  // "" for none
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << '"' << c.line << "\" in field " << c.field << ": message \"" << c.message << '"';
}

class GeoAngleRefused : public GeoAngleEntry, public testing::WithParamInterface<RefusedCase> {};

TEST_P(GeoAngleRefused, ReportsOnceAndChangesNothing) {
  const auto& c = GetParam();
  const bool boxed = *c.message != '\0';
  EXPECT_EQ(waits_for_key([&] { dms_field_step(ui, c.line, entry, kRow, c.field); }), boxed);
  EXPECT_EQ(machine.message(), c.message);

  machine.keyboard.type(" ");
  EXPECT_EQ(dms_field_step(ui, c.line, entry, kRow, c.field), kDmsRefused + c.field);
  EXPECT_EQ(entry.degrees, 1);
  EXPECT_EQ(entry.minutes, 2);
  EXPECT_EQ(entry.seconds, 3);
  for (int field = 0; field < 3; ++field) EXPECT_EQ(field_text(field), "#### ");
}

INSTANTIATE_TEST_SUITE_P(Cases, GeoAngleRefused,
                         testing::Values(RefusedCase{"1000", 1, ""},
                                         RefusedCase{"1.5", 0, "     Illegal input Character"},
                                         RefusedCase{"", 2,
                                                     "   Try again, you must write something"}),
                         entry_name<RefusedCase>);

TEST(GeoAngleDegrees, EachPartKeepsItsSign) {
  const struct {
    DmsEntry entry;
    double degrees;
  } cases[] = {
      {{-74, -30, 0}, -74.5}, {{-74, 30, 0}, -73.5},           {{0, 90, 0}, 1.5},
      {{0, 75, 0}, 1.25},     {{17, 0, 30}, 17 + 30 / 3600.0}, {{18, 0, -1}, 18 - 1 / 3600.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(dms_to_degrees(c.entry), c.degrees);
}

TEST(NumberEntryMessages, ParseNumberBoxesOnlyARefusal) {
  const struct {
    const char* line;
    double value;
    const char* message;  // "" for none
  } cases[] = {{"12.5", 12.5, ""},
               {"", 60000, "   Try again, you must write something"},
               {"+5", 600000, "     Illegal input Character"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptedMachine machine;
    tui::Ui ui(machine.devices());
    tui::reset_window_stack(ui);
    const bool boxed = *c.message != '\0';
    double value = 0;
    EXPECT_EQ(waits_for_key([&] { value = tui::parse_number(ui, c.line, true); }), boxed);
    EXPECT_EQ(machine.message(), c.message);
    if (boxed) {
      machine.keyboard.type(" ");
      value = tui::parse_number(ui, c.line, true);
    }
    EXPECT_EQ(value, c.value);
  }
}

}  // namespace
}  // namespace entry
