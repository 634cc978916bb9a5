#include "contest/contest_menu_flow.hpp"

#include "contest/config_form.hpp"
#include "contest/contest_presets.hpp"
#include "contest/contest_report.hpp"
#include "contest/contest_setup.hpp"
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

// The home locator as ZEPRAN.CNF holds it; empty when there is none.
std::string home_locator(station::ConfigFile& config) {
  return config.read(station::ConfigField::qth_locator).value_or("");
}

// Every step runs whatever the operator did in the one before: leaving the
// editor with Esc still leads to the definition, and that to the report.
void free_format_contest(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name) {
  edit_qso_log(ui, kHfWithNotes, home_locator(config));
  ContestSetup setup;  // a fresh setup, its bonus factor 1
  const uint8_t report_value = define_free_contest(ui, setup);
  write_contest_log(ui, config, setup, report_value, last_report_name);
}

void class_test(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name,
                uint8_t test) {
  edit_qso_log(ui, entry_variant(test), home_locator(config));
  ContestSetup setup;
  ask_test_questions(ui, setup);
  load_contest_preset(ui, setup, static_cast<ClassTest>(test));
  write_contest_log(ui, config, setup, entry_variant(test), last_report_name);
}

}  // namespace

void run_contest_menu(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name) {
  station::open_config_file(config, ui.settings);
  uint8_t remembered_row = free_format;
  for (;;) {
    const uint8_t result = tui::contest_menu(ui, remembered_row);
    switch (result) {
      case free_format:
        free_format_contest(ui, config, last_report_name);
        break;
      case hf_test:
      case vhf_test:
      case uhf_test:
      case shf_test:
        class_test(ui, config, last_report_name, result);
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
      case leave:
        break;
    }
    tui::close_window(ui);
    if (result == leave) break;
  }
  if (!ui.settings.config_missing) station::close_config_file(config);
}

}  // namespace contest
