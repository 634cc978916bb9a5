#include "platform/files/settings.hpp"

#include <algorithm>
#include <utility>

#include "platform/files/text_file.hpp"

namespace platform {
namespace {

constexpr size_t kLongestLine = 256;
// Far more than any setting's few lines.
constexpr long kLongestFile = 64 * 1024;

std::vector<std::filesystem::path> places_of(const Files& files, std::string_view name) {
  std::vector<std::filesystem::path> places{files.path_of(name)};
  if (files.user_dir()) places.push_back(*files.user_dir() / name);
  return places;
}

bool write_file(FileSystem& file_system, const std::filesystem::path& path,
                std::span<const std::string> lines) {
  TextWriter writer(file_system);
  if (!writer.create(path)) return false;
  for (const auto& line : lines) writer.write_line(line);
  return writer.close();
}

}  // namespace

std::optional<std::vector<std::string>> read_setting(const Files& files, std::string_view name) {
  FileSystem& file_system = files.file_system();
  for (const auto& path : places_of(files, name)) {
    if (!file_system.exists(path)) continue;
    std::vector<std::string> lines;
    TextReader reader(file_system);
    if (reader.open(path, kLongestFile)) {
      while (auto line = reader.read_line(kLongestLine)) lines.push_back(std::move(*line));
    }
    return lines;
  }
  return std::nullopt;
}

bool write_setting(const Files& files, std::string_view name, std::span<const std::string> lines) {
  FileSystem& file_system = files.file_system();
  bool written = write_file(file_system, files.path_of(name), lines);
  if (files.user_dir()) {
    written = file_system.make_private_folder(*files.user_dir()) &&
              write_file(file_system, *files.user_dir() / name, lines) && written;
  }
  return written;
}

void forget_setting(const Files& files, std::string_view name) {
  for (const auto& path : places_of(files, name)) {
    if (files.file_system().exists(path)) files.file_system().remove(path);
  }
}

Remembered remember(const Files& files, std::string_view name,
                    const std::optional<std::vector<std::string>>& given, bool forget) {
  if (forget) {
    forget_setting(files, name);
    return {};
  }
  if (given) return {given, !write_setting(files, name, *given)};
  return {read_setting(files, name), false};
}

bool has_control_character(std::string_view text) {
  return std::ranges::any_of(
      text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace platform
