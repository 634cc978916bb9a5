#include "contest/setup/free_contest_answers.hpp"

#include "platform/letter_case.hpp"

namespace contest {
namespace {

// Only the first 8 characters of an answer are upper-cased.
constexpr size_t kUpperCased = 8;

int chosen_among(const ScoringChoices& choices, std::string_view letters) {
  int count = 0;
  for (const char letter : letters) count += choices[choice_index(letter)];
  return count;
}

}  // namespace

ChoiceReading read_choice_letters(std::string_view typed) {
  ChoiceReading reading;
  reading.text = platform::upper_cased(std::string(typed), kUpperCased);
  for (const char c : reading.text) {
    if (!is_scoring_letter(c)) {
      reading.refused = true;
      continue;
    }
    bool& choice = reading.choices[choice_index(c)];
    if (choice) reading.refused = true;
    choice = true;
    reading.letter_seen = true;
  }
  if (chosen_among(reading.choices, "ABC") > 1 || chosen_among(reading.choices, "HI") > 1) {
    reading.refused = true;
  }
  if (reading.text.empty()) reading.refused = true;
  return reading;
}

RigReading read_rig_type(std::string_view typed) {
  RigReading reading;
  reading.text = platform::upper_cased(std::string(typed), kUpperCased);
  if (reading.text.empty()) {
    reading.fault = RigFault::no_hf;
    return reading;
  }
  const std::string_view classes = "HVUS";
  const size_t found = classes.find(reading.text.front());
  if (found == std::string_view::npos) {
    reading.fault = RigFault::no_class;
    return reading;
  }
  reading.band_class = static_cast<int>(found) + 1;
  const size_t hf_at = reading.band_class == 1 ? 0 : 1;
  if (std::string_view(reading.text).substr(hf_at, 2) != "HF") {
    reading.fault = RigFault::no_hf;
    reading.band_class = 0;
  }
  return reading;
}

}  // namespace contest
