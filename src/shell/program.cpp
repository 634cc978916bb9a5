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

// In the colours found at start, as the warning always was.
void warn(tui::Ui& ui, const tui::StartWarning& warning, uint8_t attribute) {
  auto& screen = ui.screen();
  const uint8_t configured = screen.attribute();
  screen.set_attribute(attribute);
  screen.go_to(1, 1);
  for (const auto& line : warning)
    screen.write_line(station::in_language(ui.settings.language, line));
  ui.machine.speaker.pause(kWarningPauseMs);
  screen.set_attribute(configured);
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
  if (fit == platform::PageFit::fits) title_sequence(ui);
  const uint8_t found = screen.attribute();
  screen.go_to(1, platform::kRows);
  station::load_station_settings(program.config, ui.settings, screen);
  // The warnings are in the configured language, which is known by now.
  if (fit == platform::PageFit::too_narrow) {
    warn(ui, tui::kNarrowScreenWarning, found);
    screen.go_to(1, platform::kRows);
  }
  screen.write(station::in_language(ui.settings.language, status_line()));
  if (fit == platform::PageFit::too_short) warn(ui, tui::kShortScreenWarning, screen.attribute());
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
                                  program.last_test_name, program.last_test_date,
                                  program.editor_sources, program.report_scope);
        break;
      case tui::MainChoice::locator_path:
        calculator::locator_path_screen(ui);
        break;
      case tui::MainChoice::coordinate_path:
        calculator::coordinate_path_screen(ui);
        break;
      case tui::MainChoice::locator_determination:
        calculator::locator_determination_screen(ui);
        break;
      case tui::MainChoice::locator_conversion:
        calculator::locator_conversion_screen(ui);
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

platform::ProgramEnd run_program(platform::Devices devices, contest::EditorSources* editor_sources,
                                 contest::ReportScope report_scope) {
  Program program(devices, editor_sources, report_scope);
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
