#pragma once

// The free-format contest's answers that follow rules of their own, pure:
// the choice letters and the type of rig.

#include <string>
#include <string_view>

#include "contest/scoring/contest_definition.hpp"

namespace contest {

struct ChoiceReading {
  std::string text;          // as typed, with the letters among the first 8 upper-cased
  ScoringChoices choices{};  // as parsed, also when refused
  bool letter_seen = false;  // some letter A to I was found
  bool refused = false;
};

// Each letter A to I chooses its rule; refused are an empty text, any other
// character, a letter twice, two of the distance rules A, B, C, and both
// band rules H and I.
ChoiceReading read_choice_letters(std::string_view typed);

enum class RigFault {
  none,
  no_class,  // the first character is not H, V, U or S
  no_hf,     // the "HF" is missing or the text too short to hold it, an empty text included
};

struct RigReading {
  std::string text;    // as typed, with the letters among the first 8 upper-cased
  int band_class = 0;  // 1 HF, 2 VHF, 3 UHF, 4 SHF when accepted
  RigFault fault = RigFault::none;
};

// Accepts a text that begins with HF, VHF, UHF or SHF; what follows is ignored.
RigReading read_rig_type(std::string_view typed);

}  // namespace contest
