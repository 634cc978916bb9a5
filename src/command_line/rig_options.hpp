#pragma once

// The station's Hamlib devices of the command line (--rig MODEL --rig-port
// PORT [--rig-speed BAUD], or --rig none; the rotator's --rot, --rot-port,
// --rot-speed likewise), each remembered for the next start as a setting of
// the log folder and the user's: the rig in ZEPRAN.RIG, the rotator in ZEPRAN.ROT.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.hpp"
#include "platform/files/files.hpp"
#include "platform/hamlib_choice.hpp"
#include "station/program_files.hpp"

namespace command_line {

// A kind of device: how its options and its file are named, and what it is called.
struct HamlibDevice {
  std::string_view option;     // --rig; its port and speed take -port and -speed
  std::string_view noun;       // rig
  std::string_view file_name;  // ZEPRAN.RIG
};

inline constexpr HamlibDevice kRig = {"--rig", "rig", station::kRigFileName};
inline constexpr HamlibDevice kRotator = {"--rot", "rotator", station::kRotatorFileName};
using station::kRigFileName;

struct DeviceOptions {
  std::optional<platform::HamlibChoice> choice;  // given on the command line
  bool forget = false;                           // MODEL none: forget the remembered one
  std::string error;                             // what is wrong with the options; empty when fine
};

// The device's options as the command line gave them, checked.
DeviceOptions device_options(const HamlibDevice& device, const DeviceArguments& arguments);

// The file's lines: "model N", "port TEXT", "speed N".
std::vector<std::string> device_file_lines(const platform::HamlibChoice& choice);
// Nothing when the lines are not such a file.
std::optional<platform::HamlibChoice> parse_device_file(std::span<const std::string> lines);

// The device to use: the one given, which is then remembered; none after
// MODEL none, which forgets it; else the one remembered, if any. A problem
// with the file is said in warning, and there is then no such device.
std::optional<platform::HamlibChoice> choose_device(const platform::Files& files,
                                                    const HamlibDevice& device,
                                                    const DeviceOptions& options,
                                                    std::string& warning);

}  // namespace command_line
