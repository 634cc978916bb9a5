#include "shell/program.hpp"

#include "calculator/coordinate_path_screen.hpp"
#include "calculator/locator_conversion_screen.hpp"
#include "calculator/locator_determination_screen.hpp"
#include "calculator/locator_path_screen.hpp"
#include "contest/contest_menu_flow.hpp"
#include "shell/title_sequence.hpp"
#include "shell/welcome_texts.hpp"
#include "tui/help_viewer.hpp"
#include "tui/line_input.hpp"
#include "tui/menus.hpp"
#include "tui/messages.hpp"
#include "tui/window_stack.hpp"

namespace shell {
namespace {

// The help section a help-menu result shows.
constexpr int kHelpMenuToSection = 7;

constexpr unsigned kWarningPauseMs = 1000;

void warn_narrow_screen(platform::TextPage& screen, platform::Speaker& speaker) {
  screen.go_to(1, 1);
  screen.write_line("You need 80 char crt");
  screen.write_line("for this program, SORRY !");
  speaker.pause(kWarningPauseMs);
}

void warn_short_screen(tui::Ui& ui) {
  auto& screen = ui.screen();
  screen.go_to(1, 1);
  for (const auto& line : tui::kShortScreenWarning) {
    screen.write_line(station::in_language(ui.settings.language, line));
  }
  ui.machine.speaker.pause(kWarningPauseMs);
}

void help_loop(tui::Ui& ui) {
  for (;;) {
    const uint8_t result = tui::help_menu(ui);
    const bool left = ui.last_key == tui::key::ctrl_c || ui.last_key == tui::key::esc;
    if (!left) tui::show_help(ui, result - kHelpMenuToSection);
    tui::close_window(ui);
    if (left) return;
  }
}

}  // namespace

void start_up(Program& program) {
  auto& ui = program.ui;
  auto& screen = ui.screen();
  const platform::PageFit fit = ui.machine.display.page_fit();
  if (fit == platform::PageFit::fits) {
    title_sequence(ui);
  } else if (fit == platform::PageFit::too_narrow) {
    warn_narrow_screen(screen, ui.machine.speaker);
  }
  screen.go_to(1, platform::kRows);
  station::load_station_settings(program.config, ui.settings, screen);
  screen.write(station::in_language(ui.settings.language, status_line()));
  // In the configured language, which is known by now.
  if (fit == platform::PageFit::too_short) warn_short_screen(ui);
}

void welcome_screen(Program& program) {
  start_up(program);
  auto& ui = program.ui;
  tui::reset_window_stack(ui);
  tui::use_window_colours(ui);
  tui::open_window(ui, 9, 1, 45, 21);
  for (const auto& line : welcome_lines()) {
    ui.screen().write_line(station::in_language(ui.settings.language, line));
  }
  tui::read_key(ui);
  tui::close_window(ui);
  program.last_report_name.clear();
  program.last_test_name.clear();
  program.last_test_date.clear();
  program.running = true;
}

void main_loop(Program& program) {
  auto& ui = program.ui;
  while (program.running) {
    switch (tui::main_menu(ui)) {
      case tui::MainChoice::contest:
        contest::run_contest_menu(ui, program.config, program.last_report_name,
                                  program.last_test_name, program.last_test_date);
        break;
      case tui::MainChoice::locator_path:
        geo::locator_path_screen(ui);
        break;
      case tui::MainChoice::coordinate_path:
        geo::coordinate_path_screen(ui);
        break;
      case tui::MainChoice::locator_determination:
        geo::locator_determination_screen(ui);
        break;
      case tui::MainChoice::locator_conversion:
        geo::locator_conversion_screen(ui);
        break;
      case tui::MainChoice::help:
        help_loop(ui);
        break;
      case tui::MainChoice::leave:
        program.running = false;
        break;
    }
    tui::close_window(ui);
  }
}

platform::ProgramEnd run_program(platform::Devices devices) {
  Program program(devices);
  try {
    welcome_screen(program);
    main_loop(program);
  } catch (const platform::ProgramEnd& end) {
    return end;
  }
  // Back to the mode found at start, which clears the screen.
  auto& screen = program.ui.screen();
  screen.set_window(platform::Rect{});
  screen.set_attribute(0x07);
  screen.clear_window();
  return platform::ProgramEnd{};
}

}  // namespace shell
