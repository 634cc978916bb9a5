#include "contest/report/saved_report_dialog.hpp"

#include "station/bilingual.hpp"
#include "tui/form_field.hpp"
#include "tui/help_viewer.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

constexpr station::Bilingual kPrompt = {" Name of the file :", " Ge filnamnet   :"};
constexpr tui::Field kNameField = {29, 9, 12};

}  // namespace

std::string default_file_name(const std::string& last_report_name) {
  return last_report_name.empty() ? "" : last_report_name + ".pri";
}

void run_saved_report_dialog(tui::Ui& ui, const SavedReportDialog& dialog,
                             const std::string& last_report_name,
                             const std::function<Attempt(const std::string& name)>& try_file) {
  const station::ScreenTexts text(ui.settings.language);
  tui::open_framed_window(ui, {8, 5, 58, dialog.bottom_row},
                          {"", text(dialog.title), "", text(kPrompt), ""});
  std::string name = default_file_name(last_report_name);
  for (bool open = true; open;) {
    const tui::FieldEntry typed = tui::read_field(ui, kNameField, name);
    switch (typed.end) {
      case tui::LineEnd::leave:
        open = false;
        break;
      case tui::LineEnd::help:
        tui::show_help(ui, dialog.help_section);
        break;
      case tui::LineEnd::accept:
        if (!typed.text.empty()) name = typed.text;
        tui::select_area(ui, {kNameField.column, kNameField.row,
                              kNameField.column + kNameField.max_length, kNameField.row});
        ui.screen().write(name);
        open = try_file(name.empty() ? "Z" : name) == Attempt::try_again;
        name.clear();
        break;
      default:
        break;
    }
  }
  tui::close_window(ui);
}

}  // namespace contest
