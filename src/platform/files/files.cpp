#include "platform/files/files.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/letter_case.hpp"

namespace platform {
namespace {

bool same_letters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return upper_case(x) == upper_case(y); });
}

}  // namespace

Files::Files(FileSystem& file_system, std::filesystem::path base,
             std::vector<std::filesystem::path> data_dirs,
             std::optional<std::filesystem::path> user_dir)
    : file_system_(file_system),
      base_(std::move(base)),
      data_dirs_(std::move(data_dirs)),
      user_dir_(std::move(user_dir)) {}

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
  for (const auto& other : file_system_.names_in(base_)) {
    if (same_letters(name, other) && file_system_.is_regular_file(base_ / other)) {
      return base_ / other;
    }
  }
  return std::nullopt;
}

bool Files::leads_to_one_of(const std::filesystem::path& path,
                            std::span<const std::string_view> names) const {
  const auto identity = file_system_.identity(path);
  for (const auto name : names) {
    if (!identity) break;
    if (file_system_.identity(path_of(name)) == identity) return true;
    for (const auto& dir : data_dirs_) {
      if (file_system_.identity(dir / name) == identity) return true;
    }
  }
  const auto folder = path.parent_path();
  const auto folder_identity = file_system_.identity(folder.empty() ? "." : folder);
  if (!folder_identity || folder_identity != file_system_.identity(base_)) return false;
  const std::string file_name = path.filename().string();
  return std::ranges::any_of(names,
                             [&](std::string_view name) { return same_letters(name, file_name); });
}

}  // namespace platform
