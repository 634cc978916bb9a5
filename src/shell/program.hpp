#pragma once

#include <cstdint>
#include <string>

#include "contest/contest_menu_flow.hpp"
#include "contest/editor/qso_suggestions.hpp"
#include "platform/devices.hpp"
#include "platform/program_end.hpp"
#include "station/config_file.hpp"
#include "tui/ui.hpp"

namespace shell {

// Everything the program keeps for the whole run.
struct Program {
  explicit Program(platform::Devices devices, contest::EditorSources* sources = nullptr,
                   contest::ReportScope scope = contest::ReportScope::position)
      : ui(devices),
        config(devices.files, devices.file_system),
        editor_sources(sources),
        report_scope(scope) {}

  tui::Ui ui;
  station::ConfigFile config;  // open from start-up on, when it exists
  std::string last_report_name;
  std::string last_test_name;
  std::string last_test_date;
  contest::EditorSources* editor_sources;  // the editor's suggestions; none without
  contest::ReportScope report_scope;       // whose QSOs the reports hold (--station-log)
  bool running = true;
};

// Start-up, the welcome window, the main loop and the exit; the way the
// program ended (also from a fatal path deep inside).
platform::ProgramEnd run_program(
    platform::Devices devices, contest::EditorSources* editor_sources = nullptr,
    contest::ReportScope report_scope = contest::ReportScope::position);

void start_up(Program& program);
void welcome_screen(Program& program);
void main_loop(Program& program);

}  // namespace shell
