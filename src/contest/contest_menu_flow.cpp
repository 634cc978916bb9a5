#include "contest/contest_menu_flow.hpp"

#include <chrono>

#include "contest/contest_menu.hpp"
#include "contest/editor/qso_editor.hpp"
#include "contest/exchange/exchange_export.hpp"
#include "contest/exchange_form/exchange_form.hpp"
#include "contest/report/contest_report.hpp"
#include "contest/report/packet_export.hpp"
#include "contest/report/print_log.hpp"
#include "contest/scoring/contest_definition.hpp"
#include "contest/scoring/log_variant.hpp"
#include "contest/setup/class_test_form.hpp"
#include "contest/setup/config_form.hpp"
#include "contest/setup/contest_presets.hpp"
#include "contest/setup/free_contest_form.hpp"
#include "tui/menus.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using contest::ContestChoice;

constexpr LogVariant kHfWithNotes = {1, true};
constexpr LogVariant kVhf = {2, false}, kUhf = {3, false}, kShf = {4, false};

LogVariant variant_of(ContestChoice test) {
  switch (test) {
    case ContestChoice::vhf_test:
      return kVhf;
    case ContestChoice::uhf_test:
      return kUhf;
    case ContestChoice::shf_test:
      return kShf;
    default:
      return kHfWithNotes;
  }
}

// The home locator as ZEPRAN.CNF holds it; empty when there is none.
std::string home_locator(station::ConfigFile& config) {
  return config.read(station::ConfigField::qth_locator).value_or("");
}

// The QSO editor on the log, its packets on the network naming the station's
// call and the contest of the last export.
void edit_log(tui::Ui& ui, station::ConfigFile& config, LogVariant variant,
              EditorSources* sources) {
  const BroadcastNames names{config.read(station::ConfigField::call_sign).value_or(""),
                             load_export_answers(ui.machine.files, ui.machine.file_system).contest};
  edit_qso_log(ui, variant, home_locator(config), sources, names);
}

// The name and the date of the contest last defined, for the export form.
struct LastTest {
  std::string& name;
  std::string& date;

  void remember(const ContestSetup& setup) {
    name = setup.test_name;
    date = setup.test_date;
  }
};

// Every step runs whatever the operator did in the one before: leaving the
// editor with Esc still leads to the definition, and that to the report.
void free_format_contest(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name,
                         LastTest last_test, EditorSources* sources, ReportScope scope) {
  edit_log(ui, config, kHfWithNotes, sources);
  ContestSetup setup;  // a fresh setup, its bonus factor 1
  const LogVariant variant = define_free_contest(ui, setup);
  last_test.remember(setup);
  write_contest_log(ui, config, setup, variant, last_report_name, scope);
}

void class_test(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name,
                LastTest last_test, ContestChoice test, EditorSources* sources, ReportScope scope) {
  edit_log(ui, config, variant_of(test), sources);
  ContestSetup setup;
  ask_class_test_questions(ui, setup);
  last_test.remember(setup);
  // The class tests are numbered as their rows of the menu.
  load_contest_preset(ui, setup, static_cast<ClassTest>(static_cast<uint8_t>(test)));
  write_contest_log(ui, config, setup, variant_of(test), last_report_name, scope);
}

}  // namespace

void run_contest_menu(tui::Ui& ui, station::ConfigFile& config, std::string& last_report_name,
                      std::string& last_test_name, std::string& last_test_date,
                      EditorSources* sources, ReportScope report_scope) {
  const LastTest last_test{last_test_name, last_test_date};
  station::open_config_file(config, ui.settings);
  uint8_t remembered_row = static_cast<uint8_t>(ContestChoice::free_format);
  for (;;) {
    const ContestChoice result = contest_menu(ui, remembered_row);
    switch (result) {
      case ContestChoice::free_format:
        free_format_contest(ui, config, last_report_name, last_test, sources, report_scope);
        break;
      case ContestChoice::hf_test:
      case ContestChoice::vhf_test:
      case ContestChoice::uhf_test:
      case ContestChoice::shf_test:
        class_test(ui, config, last_report_name, last_test, result, sources, report_scope);
        break;
      case ContestChoice::configuration:
        config_form(ui, config);
        break;
      case ContestChoice::print_report:
        print_log(ui, last_report_name);
        break;
      case ContestChoice::packet_export:
        export_packet_log(ui, last_report_name);
        break;
      case ContestChoice::exchange_export:
        export_form(ui, config, last_test_name, last_test_date);
        break;
      case ContestChoice::leave:
        break;
    }
    tui::close_window(ui);
    if (result == ContestChoice::leave) break;
  }
  if (!ui.settings.config_missing) station::close_config_file(config);
}

}  // namespace contest
