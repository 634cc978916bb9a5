#include "platform/files/files.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/letter_case.hpp"

namespace platform {

Files::Files(FileSystem& file_system, std::filesystem::path base,
             std::vector<std::filesystem::path> data_dirs)
    : file_system_(file_system), base_(std::move(base)), data_dirs_(std::move(data_dirs)) {}

bool Files::exists(std::string_view name) const {
  return file_system_.is_regular_file(path_of(name));
}

std::optional<std::filesystem::path> Files::find_data_file(std::string_view name) const {
  if (exists(name)) return path_of(name);
  for (const auto& dir : data_dirs_) {
    if (file_system_.is_regular_file(dir / name)) return dir / name;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Files::find_named_file(std::string_view name) const {
  if (exists(name)) return path_of(name);
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const auto same_letters = [name](const std::string& other) {
    return std::ranges::equal(name, other,
                              [](char a, char b) { return upper_case(a) == upper_case(b); });
  };
  for (const auto& other : file_system_.names_in(base_)) {
    if (same_letters(other) && file_system_.is_regular_file(base_ / other)) return base_ / other;
  }
  return std::nullopt;
}

}  // namespace platform
