#include "contest/contest_menu_flow.hpp"

#include <chrono>

#include "contest/config_form.hpp"
#include "contest/contest_presets.hpp"
#include "contest/contest_report.hpp"
#include "contest/contest_setup.hpp"
#include "contest/export_form.hpp"
#include "contest/free_contest_form.hpp"
#include "contest/packet_export.hpp"
#include "contest/print_log.hpp"
#include "contest/qso_editor.hpp"
#include "contest/test_questions.hpp"
#include "tui/menus.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

// Contest-menu results.
enum Choice : uint8_t {
  leave = 0,
  free_format = 8,
  hf_test = 9,
  vhf_test = 10,
  uhf_test = 11,
  shf_test = 12,
  configuration = 13,
  print_report = 14,
  packet_export = 15,
  exchange_export = 16,
};

// The editor's form: the band class, plus 10 for the one with the notes row.
constexpr uint8_t kHfWithNotes = 11;
constexpr uint8_t kVhf = 2, kUhf = 3, kShf = 4;

uint8_t entry_variant(uint8_t test) {
  switch (test) {
    case vhf_test:
      return kVhf;
    case uhf_test:
      return kUhf;
    case shf_test:
      return kShf;
    default:
      return kHfWithNotes;
  }
}

// Every step runs whatever the operator did in the one before: leaving the
// editor with Esc still leads to the definition, and that to the report.
void free_format_contest(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name,
                         std::string& last_test_date) {
  edit_qso_log(ui, kHfWithNotes);
  ContestSetup setup;  // a fresh setup, its bonus factor 1
  const uint8_t report_value = define_free_contest(ui, setup);
  last_test_date = setup.test_date;
  write_contest_log(ui, config, setup, report_value, last_report_name);
}

void class_test(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name,
                std::string& last_test_date, uint8_t test) {
  edit_qso_log(ui, entry_variant(test));
  ContestSetup setup;
  ask_test_questions(ui, setup);
  last_test_date = setup.test_date;
  load_contest_preset(ui, setup, static_cast<ClassTest>(test));
  write_contest_log(ui, config, setup, entry_variant(test), last_report_name);
}

}  // namespace

void run_contest_menu(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name,
                      std::string& last_test_date) {
  station::open_config_file(config, ui.settings);
  uint8_t remembered_row = free_format;
  for (;;) {
    const uint8_t result = tui::contest_menu(ui, remembered_row);
    switch (result) {
      case free_format:
        free_format_contest(ui, config, last_report_name, last_test_date);
        break;
      case hf_test:
      case vhf_test:
      case uhf_test:
      case shf_test:
        class_test(ui, config, last_report_name, last_test_date, result);
        break;
      case configuration:
        config_form(ui, config);
        break;
      case print_report:
        print_log(ui, last_report_name);
        break;
      case packet_export:
        export_packet_log(ui, last_report_name);
        break;
      case exchange_export:
        export_form(ui, config, last_test_date,
                    std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        break;
      case leave:
        break;
    }
    tui::close_window(ui);
    if (result == leave) break;
  }
  if (!ui.settings.config_missing) station::close_config_file(config);
}

}  // namespace contest
