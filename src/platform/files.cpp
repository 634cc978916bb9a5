#include "platform/files.hpp"

#include <system_error>
#include <utility>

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

}  // namespace platform
