#pragma once

// The contest being defined: its scoring rules by their letters A to I, the
// bonus factor, the test's name and date, and the four class tests with
// their presets, from ZEPRAN.DCL or built in. Pure: the set-up's screens ask
// the operator and show what a preset's factor refuses.
//
// ZEPRAN.DCL: a text file, line 1 the HF test's, line 2 VHF's, 3 UHF's, 4
// SHF's. Every letter A to I of a line, in either case, switches its rule
// on and every digit is appended to the factor's digits; all other bytes
// (words, blanks, binary junk) are ignored, so any line reads. Only the
// first kDeclarationLineLimit bytes of a line count, and 70 digits.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"
#include "station/program_files.hpp"

namespace contest {

using station::kDeclarationFileName;

// The scoring rules, by their letters A to I.
using ScoringChoices = std::array<bool, 9>;

inline constexpr bool is_scoring_letter(char c) {
  return c >= 'A' && c <= 'I';
}
inline constexpr size_t choice_index(char letter) {
  return static_cast<size_t>(letter - 'A');
}

// The contest being defined: what the scoring and the report read.
struct ContestSetup {
  std::string test_name;  // code page 437, at most 30 characters typed
  std::string test_date;  // at most 10 characters typed; the report's file name uses it
  ScoringChoices scoring_choices{};
  double bonus_factor = 1.0;  // the variable points of D, E, F and G

  bool chosen(char letter) const { return scoring_choices[choice_index(letter)]; }
  // Switches the choices on, leaving the others as they are.
  void switch_on(const ScoringChoices& choices) {
    for (size_t i = 0; i < choices.size(); ++i)
      scoring_choices[i] = scoring_choices[i] || choices[i];
  }
  // D to G score variable points, the only rules that use bonus_factor.
  bool uses_bonus() const { return chosen('D') || chosen('E') || chosen('F') || chosen('G'); }
};

// The class tests of the contest menu, by its results.
enum class ClassTest : uint8_t { hf = 9, vhf = 10, uhf = 11, shf = 12 };

struct DeclaredLine {
  ScoringChoices choices{};
  std::string digits;  // in order; digits beyond the 70th are dropped
};

inline constexpr size_t kDeclarationLineLimit = 85;  // the rest of a longer line is skipped

DeclaredLine read_declaration_line(std::string_view line);

// The test's line of ZEPRAN.DCL (the log folder's, else the one installed
// with the program; a missing line is an empty one); nothing when no such
// file opens.
std::optional<DeclaredLine> declared_line(const platform::Files& files,
                                          platform::FileSystem& file_system, ClassTest test);

// The presets used when ZEPRAN.DCL cannot be opened.
struct Preset {
  ScoringChoices choices{};
  double bonus_factor = 1;
};
Preset builtin_preset(ClassTest test);

}  // namespace contest
