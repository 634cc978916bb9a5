#include "command_line/rig_options.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/files/text_file.hpp"

namespace shell {
namespace {

constexpr std::string_view kModel = "model", kPort = "port", kSpeed = "speed";
constexpr std::string_view kNone = "none";
constexpr size_t kLongestFileLine = 256;

std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// A port is remembered on a line of ZEPRAN.RIG.
bool is_control(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

}  // namespace

RigOptions rig_options(const RigArguments& arguments) {
  RigOptions options;
  if (!arguments.model) {
    if (arguments.port || arguments.speed)
      options.error = "--rig-port and --rig-speed go with --rig";
    return options;
  }
  if (*arguments.model == kNone) {
    if (arguments.port || arguments.speed) options.error = "--rig none takes no port or speed";
    options.no_rig = options.error.empty();
    return options;
  }
  const auto model = whole_number(*arguments.model);
  const auto speed = arguments.speed ? whole_number(*arguments.speed) : 0;
  if (!model || *model == 0) {
    options.error = "--rig wants a Hamlib model number or none, not " + *arguments.model;
  } else if (!speed) {
    options.error = "--rig-speed wants a whole number, not " + *arguments.speed;
  } else if (arguments.port && std::ranges::any_of(*arguments.port, is_control)) {
    options.error = "--rig-port holds a control character";
  } else {
    options.rig = platform::RigChoice{*model, arguments.port.value_or(""), *speed};
  }
  return options;
}

std::vector<std::string> rig_file_lines(const platform::RigChoice& choice) {
  return {std::string(kModel) + " " + std::to_string(choice.model),
          std::string(kPort) + " " + choice.port,
          std::string(kSpeed) + " " + std::to_string(choice.speed)};
}

std::optional<platform::RigChoice> parse_rig_file(std::span<const std::string> lines) {
  platform::RigChoice choice;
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

std::optional<platform::RigChoice> choose_rig(platform::FileSystem& file_system,
                                              const std::filesystem::path& log_folder,
                                              const RigOptions& options, std::string& warning) {
  const auto path = log_folder / kRigFileName;
  if (options.no_rig) {
    file_system.remove(path);
    return std::nullopt;
  }
  if (options.rig) {
    platform::TextWriter writer(file_system);
    bool written = writer.create(path);
    if (written) {
      for (const auto& line : rig_file_lines(*options.rig)) writer.write_line(line);
      written = writer.close();
    }
    if (!written) warning = "the rig could not be remembered in " + std::string(kRigFileName);
    return options.rig;
  }
  if (!file_system.exists(path)) return std::nullopt;
  platform::TextReader reader(file_system);
  std::vector<std::string> lines;
  if (reader.open(path)) {
    while (auto line = reader.read_line(kLongestFileLine)) lines.push_back(std::move(*line));
  }
  const auto remembered = parse_rig_file(lines);
  if (!remembered) warning = std::string(kRigFileName) + " does not name a rig; no rig is read";
  return remembered;
}

}  // namespace shell
