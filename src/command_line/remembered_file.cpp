#include "command_line/remembered_file.hpp"

#include <algorithm>
#include <utility>

#include "platform/files/text_file.hpp"

namespace shell {
namespace {

constexpr size_t kLongestFileLine = 256;
constexpr long kLongestFile = 64 * 1024;

}  // namespace

Remembered remember(platform::FileSystem& file_system, const std::filesystem::path& file,
                    const std::optional<std::vector<std::string>>& given, bool forget) {
  if (forget) {
    file_system.remove(file);
    return {};
  }
  if (given) {
    platform::TextWriter writer(file_system);
    bool written = writer.create(file);
    if (written) {
      for (const auto& line : *given) writer.write_line(line);
      written = writer.close();
    }
    return {given, !written};
  }
  if (!file_system.exists(file)) return {};
  platform::TextReader reader(file_system);
  std::vector<std::string> lines;
  if (reader.open(file, kLongestFile)) {
    while (auto line = reader.read_line(kLongestFileLine)) lines.push_back(std::move(*line));
  }
  return {std::move(lines), false};
}

bool has_control_character(std::string_view text) {
  return std::ranges::any_of(
      text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace shell
