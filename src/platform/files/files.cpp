#include "platform/files/files.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/letter_case.hpp"

namespace platform {

Files::Files(std::filesystem::path base, std::vector<std::filesystem::path> data_dirs)
    : base_(std::move(base)), data_dirs_(std::move(data_dirs)) {}

bool Files::exists(std::string_view name) const {
  std::error_code error;
  return std::filesystem::is_regular_file(path_of(name), error);
}

std::optional<std::filesystem::path> Files::find_data_file(std::string_view name) const {
  if (exists(name)) return path_of(name);
  for (const auto& dir : data_dirs_) {
    std::error_code error;
    if (std::filesystem::is_regular_file(dir / name, error)) return dir / name;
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
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base_, error)) {
    if (same_letters(entry.path().filename().string()) && entry.is_regular_file(error)) {
      return entry.path();
    }
  }
  return std::nullopt;
}

}  // namespace platform
