#include "contest/report/packet_export.hpp"

#include <filesystem>
#include <vector>

#include "contest/report/saved_report_dialog.hpp"
#include "platform/files/text_file.hpp"
#include "platform/seven_bit.hpp"
#include "station/program_files.hpp"
#include "tui/form_field.hpp"
#include "tui/messages.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

constexpr SavedReportDialog kPacketDialog = {
    {" Packet log on file, 7 bit ASCII !", " Packet log som fil, 7 bit ASCII !"}, 13, 16};
constexpr station::Bilingual kOutputNamed = {"Output file named  ", "Utfilens namn  är   "};
constexpr size_t kLineLimit = 85;
// The result line: the part cleared, and the row it is written on, wide
// enough that the longest name does not wrap.
constexpr platform::Rect kResultCleared = {10, 11, 42, 11}, kResultRow = {10, 11, 57, 11};

std::string seven_bit_line(std::string line) {
  for (char& c : line) c = static_cast<char>(platform::to_seven_bit(static_cast<uint8_t>(c)));
  return line;
}

Attempt convert_file(tui::Ui& ui, const std::string& name) {
  platform::TextReader input(ui.machine.file_system);
  const auto path = ui.machine.files.find_named_file(name);
  if (!path || !input.open(*path, kSavedReportBytes)) {
    tui::show_error(ui, tui::Message::file_not_found);
    return Attempt::try_again;
  }
  // Read whole before the output is created: X.PAC converts into itself.
  std::vector<std::string> lines;
  while (auto line = input.read_line(kLineLimit)) lines.push_back(seven_bit_line(std::move(*line)));

  // Beside the file found, named after it as it is spelt on the disk.
  const std::string output_file = packet_output_name(path->filename().string());
  const std::string output_name =
      (std::filesystem::path(name).parent_path() / output_file).string();
  const auto output_path = path->parent_path() / output_file;
  if (station::is_program_file(ui.machine.files, output_path)) {
    tui::show_error(ui, tui::kProgramFile);
    return Attempt::try_again;
  }
  platform::TextWriter output(ui.machine.file_system);
  bool written = output.create(output_path);
  for (const auto& line : lines) output.write_line(line);
  written = output.close() && written;
  if (!written) {
    tui::show_error(ui, output.fault() == platform::WriteFault::not_a_regular_file
                            ? tui::kNotARegularFile
                            : tui::kOutputNotWritten);
    return Attempt::try_again;
  }
  tui::select_area(ui, kResultCleared);
  ui.screen().set_window(kResultRow);
  ui.screen().write(station::in_language(ui.settings.language, kOutputNamed) + output_name);
  return Attempt::try_again;
}

}  // namespace

std::string packet_output_name(std::string_view name) {
  const size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string(name) + ".PAC"
                                       : std::string(name.substr(0, dot + 1)) + "PAC";
}

void export_packet_log(tui::Ui& ui, const std::string& last_report_name) {
  run_saved_report_dialog(ui, kPacketDialog, last_report_name,
                          [&ui](const std::string& name) { return convert_file(ui, name); });
}

}  // namespace contest
