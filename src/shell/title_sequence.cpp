#include "shell/title_sequence.hpp"

#include "tui/ui.hpp"

namespace shell {
namespace {

void title_pause(platform::Speaker& speaker) {
  speaker.pause(500);
  speaker.pause(20);
}

}  // namespace

void title_sequence(tui::Ui& ui) {
  title_pause(ui.machine.speaker);
  if (ui.machine.keyboard.key_waiting()) tui::read_key(ui);
}

}  // namespace shell
