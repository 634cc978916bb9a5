#include "command_line/rig_options.hpp"

#include <charconv>
#include <utility>

#include "platform/files/settings.hpp"

namespace command_line {
namespace {

constexpr std::string_view kModel = "model", kPort = "port", kSpeed = "speed";
constexpr std::string_view kNone = "none";

std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

DeviceOptions device_options(const HamlibDevice& device, const DeviceArguments& arguments) {
  const std::string option(device.option);
  DeviceOptions options;
  if (!arguments.model) {
    if (arguments.port || arguments.speed) {
      options.error = option + "-port and " + option + "-speed go with " + option;
    }
    return options;
  }
  if (*arguments.model == kNone) {
    if (arguments.port || arguments.speed) {
      options.error = option + " none takes no port or speed";
    }
    options.forget = options.error.empty();
    return options;
  }
  const auto model = whole_number(*arguments.model);
  const auto speed = arguments.speed ? whole_number(*arguments.speed) : 0;
  if (!model || *model == 0) {
    options.error = option + " wants a Hamlib model number or none, not " + *arguments.model;
  } else if (!speed) {
    options.error = option + "-speed wants a whole number, not " + *arguments.speed;
  } else if (arguments.port && platform::has_control_character(*arguments.port)) {
    // The port is remembered on a line of the device's file.
    options.error = option + "-port holds a control character";
  } else {
    options.choice = platform::HamlibChoice{*model, arguments.port.value_or(""), *speed};
  }
  return options;
}

std::vector<std::string> device_file_lines(const platform::HamlibChoice& choice) {
  return {std::string(kModel) + " " + std::to_string(choice.model),
          std::string(kPort) + " " + choice.port,
          std::string(kSpeed) + " " + std::to_string(choice.speed)};
}

std::optional<platform::HamlibChoice> parse_device_file(std::span<const std::string> lines) {
  platform::HamlibChoice choice;
  bool model_read = false;
  for (const std::string_view line : lines) {
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    const std::string_view name = line.substr(0, blank);
    const std::string_view value =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (name == kPort) {
      choice.port = value;
      continue;
    }
    const auto number = whole_number(value);
    if (!number || (name != kModel && name != kSpeed)) return std::nullopt;
    (name == kModel ? choice.model : choice.speed) = *number;
    model_read = model_read || name == kModel;
  }
  if (!model_read || choice.model == 0) return std::nullopt;
  return choice;
}

std::optional<platform::HamlibChoice> choose_device(const platform::Files& files,
                                                    const HamlibDevice& device,
                                                    const DeviceOptions& options,
                                                    std::string& warning) {
  const std::string file_name(device.file_name), noun(device.noun);
  const platform::Remembered remembered = platform::remember(
      files, device.file_name,
      options.choice ? std::optional(device_file_lines(*options.choice)) : std::nullopt,
      options.forget);
  if (remembered.not_written) warning = "the " + noun + " could not be remembered in " + file_name;
  if (options.choice || !remembered.lines) return options.choice;
  const auto choice = parse_device_file(*remembered.lines);
  if (!choice) warning = file_name + " does not name a " + noun + "; no " + noun + " is read";
  return choice;
}

}  // namespace command_line
