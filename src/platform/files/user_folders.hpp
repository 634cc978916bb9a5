#pragma once

// The user's own folders of the XDG base directory rules, each holding a
// zepran folder: the settings under $XDG_CONFIG_HOME, the call history under
// $XDG_DATA_HOME.

#include <filesystem>
#include <optional>

namespace platform {

// $XDG_CONFIG_HOME/zepran when that is an absolute path, else
// HOME/.config/zepran; none without either.
std::optional<std::filesystem::path> user_settings_dir(const char* xdg_config_home,
                                                       const char* home);
// $XDG_DATA_HOME/zepran, else HOME/.local/share/zepran.
std::optional<std::filesystem::path> user_data_dir(const char* xdg_data_home, const char* home);

}  // namespace platform
