#include "support/scripted_machine.hpp"

#include <fstream>

#include "platform/cp437.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"

namespace testing_support {
namespace {

char hex_digit(int value) {
  return "0123456789ABCDEF"[value & 15];
}

}  // namespace

ScriptedMachine::ScriptedMachine(platform::PageFit fit)
    : dir(fresh_directory("zepran-test-")),
      data_dir(dir.string() + "-data"),
      user_dir(dir.string() + "-user"),
      screen([this] { speaker.bell(); }),
      display(fit),
      files(file_system, dir, {data_dir}, user_dir) {}

ScriptedMachine::~ScriptedMachine() {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::filesystem::remove_all(data_dir, ignored);
  std::filesystem::remove_all(user_dir, ignored);
}

std::string ScriptedMachine::text(int r, int first, int last) const {
  std::string bytes;
  for (int column = first; column <= last; ++column) {
    bytes += static_cast<char>(screen.at(column, r).character);
  }
  return platform::cp437::to_utf8(bytes);
}

std::string ScriptedMachine::message() const {
  // The box is framed at columns 14-59 of rows 20-23; its text starts after a blank.
  if (text(20, 14, 14) != "╒" || text(23, 59, 59) != "╛") return "";
  std::string shown = text(22, 16, 58);
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

std::string ScriptedMachine::row(int r) const {
  return text(r, 1, platform::kColumns);
}

std::string ScriptedMachine::foregrounds(int r) const {
  std::string digits;
  for (int column = 1; column <= platform::kColumns; ++column) {
    digits += hex_digit(screen.at(column, r).attribute & 15);
  }
  return digits;
}

std::string ScriptedMachine::backgrounds(int r) const {
  std::string digits;
  for (int column = 1; column <= platform::kColumns; ++column) {
    digits += hex_digit((screen.at(column, r).attribute >> 4) & 7);
  }
  return digits;
}

void ScriptedMachine::write_file(std::string_view name, std::string_view bytes) const {
  std::ofstream out(dir / name, std::ios::binary);
  out << bytes;
}

void ScriptedMachine::write_data_file(std::string_view name, std::string_view bytes) const {
  std::filesystem::create_directories(data_dir);
  std::ofstream out(data_dir / name, std::ios::binary);
  out << bytes;
}

std::string ScriptedMachine::read_file(std::string_view name) const {
  return file_bytes(dir / name);
}

void ScriptedMachine::write_help_file(std::string_view name, std::string_view tag,
                                      int lines) const {
  std::string bytes;
  for (int n = 1; n <= lines; ++n)
    bytes += std::string(tag) + " line " + std::to_string(n) + "\r\n";
  write_file(name, bytes);
}

std::string config_image(const std::vector<std::string>& records) {
  std::string bytes;
  for (const auto& text : records) {
    std::string record(69, '\0');
    record[0] = static_cast<char>(text.size());
    record.replace(1, text.size(), text);
    bytes += record;
  }
  return bytes;
}

std::string config_with_colours(std::string_view text, std::string_view background,
                                std::string_view field, std::string_view language) {
  std::vector<std::string> records(12, "");
  records.insert(records.end(), {"62", std::string(text), std::string(background),
                                 std::string(field), std::string(language)});
  return config_image(records);
}

}  // namespace testing_support
