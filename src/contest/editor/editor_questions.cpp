#include "contest/editor/editor_questions.hpp"

#include <cstdint>
#include <string>

#include "tui/line_input.hpp"
#include "tui/messages.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

constexpr size_t kQuestionIndent = 46;

bool means_yes(uint8_t key) {
  return key == 'Y' || key == 'y' || key == 'J' || key == 'j';
}

}  // namespace

bool confirmed(tui::Ui& ui, const station::Bilingual& question) {
  tui::show_message(
      ui, std::string(kQuestionIndent, ' ') + station::in_language(ui.settings.language, question));
  const bool yes = means_yes(ui.last_key);
  if (ui.last_key == 0) tui::read_key(ui);
  if (!yes) ui.last_key = 0;
  return yes;
}

}  // namespace contest
