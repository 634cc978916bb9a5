#pragma once

#include <array>
#include <string>

namespace contest {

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
  // D to G score variable points, the only rules that use bonus_factor.
  bool uses_bonus() const { return chosen('D') || chosen('E') || chosen('F') || chosen('G'); }
};

}  // namespace contest
