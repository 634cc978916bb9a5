#pragma once

#include <string>

#include "contest/scoring/contest_definition.hpp"

namespace contest {

// The letters of the choices that are on, in order.
inline std::string letters(const ScoringChoices& choices) {
  std::string on;
  for (char letter = 'A'; letter <= 'I'; ++letter) {
    if (choices[choice_index(letter)]) on += letter;
  }
  return on;
}

}  // namespace contest
