#include "tui/line_input.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "support/scripted_machine.hpp"
#include "tui/ui.hpp"

namespace tui {
namespace {

using testing_support::ScriptedMachine;

struct LineCase {
  const char* name;
  int max_length;
  const char* keys;
  uint8_t ended_by;
  const char* text;
  const char* field;  // what the field shows afterwards
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.keys << "\" in " << c.max_length;
}

class ReadLine : public testing::TestWithParam<LineCase> {};

// The field is one row at columns 10 and up of row 5, max_length + 1 wide.
TEST_P(ReadLine, EditsTheField) {
  const auto& c = GetParam();
  ScriptedMachine machine;
  Ui ui(machine.devices());
  machine.screen.set_window(platform::Rect{10, 5, 10 + c.max_length, 5});
  machine.keyboard.type(c.keys);
  const TypedLine line = read_line(ui, c.max_length);
  EXPECT_EQ(line.key, c.ended_by);
  EXPECT_EQ(ui.last_key, c.ended_by);
  EXPECT_EQ(line.text, c.text);
  EXPECT_EQ(machine.text(5, 10, 10 + c.max_length), c.field);
  EXPECT_EQ(machine.keyboard.codes_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadLine,
    testing::Values(
        LineCase{"EighthCharacterRefused", 7, "abcdefgh<Up>", 72, "abcdefg", "abcdefg "},
        LineCase{"EnterScrollsTheFieldEmpty", 7, "abc<Enter>", 13, "abc", "        "},
        LineCase{"EscAtOnce", 7, "<Esc>", 27, "", "        "},
        LineCase{"CtrlC", 7, "ab<Ctrl-C>", 3, "ab", "ab      "},
        LineCase{"Down", 4, "ab<Down>", 80, "ab", "ab   "},
        LineCase{"F1", 4, "ab<F1>", 59, "ab", "ab   "},
        LineCase{"AltH", 4, "ab<Alt-H>", 35, "ab", "ab   "},
        LineCase{"AltX", 4, "ab<Alt-X>", 45, "ab", "ab   "},
        LineCase{"F9", 4, "ab<F9>", 67, "ab", "ab   "},
        LineCase{"F10", 4, "ab<F10>", 68, "ab", "ab   "},
        LineCase{"BackspaceRemovesTheLast", 7, "ABC<BS><BS>D<Up>", 72, "AD", "AD      "},
        LineCase{"BackspaceOnEmptyDoesNothing", 4, "<BS>x<Up>", 72, "x", "x    "},
        LineCase{"InsertAtTheEndIsTyping", 4, "<Ins>ab<Up>", 72, "ab", "ab   "},
        // A control code typed is a character like any other, shown as its glyph.
        LineCase{"ABellTypedIsItsGlyph", 7, "ab\aX<Up>", 72, "ab\aX", "ab•X    "},
        LineCase{"ABellTypedFillsTheField", 3, "<Ins>ab\aX<Up>", 72, "ab\a", "ab• "},
        LineCase{"CursorKeysAndDelFindNothing", 4, "ab<Left><Home><End><Right><Del><Up>", 72, "ab",
                 "ab   "},
        LineCase{"UnknownExtendedKeysIgnored", 4, "a<F2><PgUp>b<Up>", 72, "ab", "ab   "},
        LineCase{"ZeroLengthTakesOnlyEndingKeys", 0, "abc<Up>", 72, "", " "},
        LineCase{"HighCodesAreCharacters", 4, "åÖ<Up>", 72, "\x86\x99", "åÖ   "}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ReadLine, ExtendedKeyEndingOtherRoutinesIsPlainText) {
  // A key's second code left by a single-key read arrives as a character.
  ScriptedMachine machine;
  Ui ui(machine.devices());
  machine.screen.set_window(platform::Rect{1, 1, 5, 1});
  machine.keyboard.type("<Up>x<Enter>");
  read_key(ui);  // a single-key reader takes only the 0
  const TypedLine line = read_line(ui, 4);
  EXPECT_EQ(line.key, 13);
  EXPECT_EQ(line.text, "Hx");  // 72 reads as H
}

TEST(ReadLine, AScreensInLineKeysDoTheirWorkAndTheLineGoesOn) {
  ScriptedMachine machine;
  Ui ui(machine.devices());
  machine.screen.set_window(platform::Rect{1, 1, 5, 1});
  machine.keyboard.type("a<F2>b<F9>c<F7><Up>");
  std::vector<uint8_t> taken;
  const InLineKeys own = [&taken](uint8_t second_code) {
    if (second_code != key::f2 && second_code != key::f9) return false;
    taken.push_back(second_code);
    return true;
  };
  const TypedLine line = read_line(ui, 4, nullptr, &own);
  EXPECT_EQ(taken, (std::vector<uint8_t>{key::f2, key::f9})) << "F9 taken in line ends nothing";
  EXPECT_EQ(line.key, key::up);
  EXPECT_EQ(line.text, "abc");
}

}  // namespace
}  // namespace tui
