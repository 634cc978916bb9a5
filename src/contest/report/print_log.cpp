#include "contest/report/print_log.hpp"

#include "contest/report/saved_report_dialog.hpp"
#include "platform/files/text_file.hpp"
#include "tui/messages.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

constexpr SavedReportDialog kPrintDialog = {
    {" Print log on lineprinter !", " Skriv log på skrivaren !"}, 12, 15};
constexpr size_t kLineLimit = 85;

Attempt print_file(tui::Ui& ui, const std::string& name) {
  platform::TextReader file(ui.machine.file_system);
  const auto path = ui.machine.files.find_named_file(name);
  if (!path || !file.open(*path, kSavedReportBytes)) {
    tui::show_error(ui, tui::Message::file_not_found);
    return Attempt::try_again;
  }
  auto& printer = ui.machine.printer;
  bool printed = printer.start_job(name);
  while (printed) {
    const auto line = file.read_line(kLineLimit);
    if (!line) break;
    printed = printer.write_line(*line);
  }
  if (printed) printed = printer.finish_job();
  if (printed) return Attempt::done;
  printer.cancel_job();
  tui::show_error(ui, tui::Message::printer_not_ready);
  return Attempt::try_again;
}

}  // namespace

void print_log(tui::Ui& ui, const std::string& last_report_name) {
  run_saved_report_dialog(ui, kPrintDialog, last_report_name,
                          [&ui](const std::string& name) { return print_file(ui, name); });
}

}  // namespace contest
