#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "contest/scoring/contest_setup.hpp"

namespace tui {
struct Ui;
}

namespace contest {

inline constexpr std::string_view kDeclarationFileName = "ZEPRAN.DCL";

// The class tests of the contest menu, by its results; line 1 of ZEPRAN.DCL
// is the HF test's, line 4 the SHF test's.
enum class ClassTest : uint8_t { hf = 9, vhf = 10, uhf = 11, shf = 12 };

// What one line of ZEPRAN.DCL declares: every letter A to I, in either case,
// switches its choice on and every digit is appended to the digit text; all
// other bytes (words, blanks, binary junk) are ignored, so any line reads.
struct DeclaredLine {
  ScoringChoices choices{};
  std::string digits;  // in order; digits beyond the 70th are dropped
};

inline constexpr size_t kDeclarationLineLimit = 85;  // the rest of a longer line is skipped

DeclaredLine read_declaration_line(std::string_view line);

// The presets used when ZEPRAN.DCL cannot be opened.
struct Preset {
  ScoringChoices choices{};
  double bonus_factor = 1;
};
Preset builtin_preset(ClassTest test);

// Switches on the test's choices (ask_class_test_questions has switched all off)
// and sets the bonus factor, from the test's line of ZEPRAN.DCL (the log
// folder's, else the one installed with the program) or, when there is none
// that opens, from the built-in presets. A missing or empty line
// chooses nothing, with factor 1; a digit text parse_number refuses (more
// than 5 digits, message 5) gives its refusal value, unchecked.
void load_contest_preset(tui::Ui& ui, ContestSetup& setup, ClassTest test);

}  // namespace contest
