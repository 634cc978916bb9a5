#include "platform/files/user_folders.hpp"

namespace platform {
namespace {

constexpr const char* kOwnFolder = "zepran";

// A relative value of the variable is to be ignored, as the rules say.
std::optional<std::filesystem::path> user_dir(const char* variable, const char* home,
                                              const std::filesystem::path& under_home) {
  if (variable != nullptr && std::filesystem::path(variable).is_absolute()) {
    return std::filesystem::path(variable) / kOwnFolder;
  }
  if (home != nullptr && *home != '\0')
    return std::filesystem::path(home) / under_home / kOwnFolder;
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> user_settings_dir(const char* xdg_config_home,
                                                       const char* home) {
  return user_dir(xdg_config_home, home, ".config");
}

std::optional<std::filesystem::path> user_data_dir(const char* xdg_data_home, const char* home) {
  return user_dir(xdg_data_home, home, std::filesystem::path(".local") / "share");
}

}  // namespace platform
