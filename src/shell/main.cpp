#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "command_line/command_line.hpp"
#include "command_line/export_command.hpp"
#include "command_line/rig_options.hpp"
#include "command_line/udp_options.hpp"
#include "platform/cp437.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/network/udp_sender.hpp"
#include "platform/program_version.hpp"
#include "platform/rig/hamlib_rig.hpp"
#include "platform/rig/hamlib_rotator.hpp"
#include "platform/terminal/terminal_machine.hpp"
#include "shell/program.hpp"

namespace {

namespace fs = std::filesystem;

void complain(std::string_view problem) {
  std::cerr << "zepran: " << problem << '\n';
}

// Where the help files are, after the current directory: beside an installed
// binary, then in the source tree for a binary run from the build tree.
std::vector<fs::path> data_dirs() {
  std::vector<fs::path> dirs;
  std::error_code error;
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  if (!error) dirs.push_back(binary.parent_path().parent_path() / "share" / "zepran");
  dirs.emplace_back(ZEPRAN_SOURCE_DATA_DIR);
  return dirs;
}

// The station's devices as the options name them, or as remembered.
struct StationOptions {
  shell::DeviceOptions rig;
  shell::DeviceOptions rotator;
  shell::UdpOptions udp;
};

// The Hamlib device of the options or the one remembered, if Hamlib has its model.
std::optional<platform::HamlibChoice> hamlib_device(platform::FileSystem& file_system,
                                                    const shell::HamlibDevice& device,
                                                    const shell::DeviceOptions& options,
                                                    bool (*knows_model)(int)) {
  std::string warning;
  auto choice = shell::choose_device(file_system, fs::current_path(), device, options, warning);
  if (!warning.empty()) complain(warning);
  if (choice && !knows_model(choice->model)) {
    complain(std::string(device.file_name) + " names " + std::string(device.noun) + " model " +
             std::to_string(choice->model) + ", which Hamlib does not have; no " +
             std::string(device.noun) + " is read");
    choice.reset();
  }
  return choice;
}

// The program on this terminal, with the rig, the rotator and the UDP
// address of the options or the ones remembered. When this returns or
// throws, the machine is gone, the terminal and standard error given back:
// what is printed then reaches the operator.
platform::ProgramEnd run_on_terminal(const StationOptions& options) {
  platform::PosixFileSystem file_system;
  std::unique_ptr<platform::HamlibRig> rig;
  if (const auto choice =
          hamlib_device(file_system, shell::kRig, options.rig, platform::HamlibRig::knows_model)) {
    rig = std::make_unique<platform::HamlibRig>(*choice);
  }
  std::unique_ptr<platform::HamlibRotator> rotator;
  if (const auto choice = hamlib_device(file_system, shell::kRotator, options.rotator,
                                        platform::HamlibRotator::knows_model)) {
    rotator = std::make_unique<platform::HamlibRotator>(*choice);
  }
  std::string warning;
  std::unique_ptr<platform::UdpSender> sender;
  if (const auto address =
          shell::choose_udp(file_system, fs::current_path(), options.udp, warning)) {
    sender = std::make_unique<platform::UdpSender>(address->host, address->port);
  }
  if (!warning.empty()) complain(warning);
  platform::TerminalMachine machine(fs::current_path(), data_dirs(),
                                    {rig.get(), rotator.get(), sender.get()});
  return shell::run_program(machine.devices());
}

int run_screen(const StationOptions& options) {
  if (!isatty(STDIN_FILENO)) {
    complain("standard input is not a terminal");
    return 1;
  }
  if (!isatty(STDOUT_FILENO)) {
    complain("standard output is not a terminal");
    return 1;
  }
  try {
    const platform::ProgramEnd end = run_on_terminal(options);
    if (!end.farewell.empty()) std::cerr << platform::cp437::to_utf8(end.farewell) << '\n';
    return end.exit_code;
  } catch (const std::exception& error) {
    complain(error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write fails (EFBIG) and is reported like any
  // other failed write, rather than the signal ending the program mid-record.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  const shell::ParsedCommandLine parsed = shell::parse_command_line(arguments);
  if (!parsed.ok()) {
    complain(parsed.error + " (zepran --help shows the usage)");
    return 1;
  }
  switch (parsed.line.command) {
    case shell::Command::help:
      std::cout << shell::usage_text();
      return 0;
    case shell::Command::version:
      std::cout << "zepran " << platform::kProgramVersion << '\n';
      return 0;
    case shell::Command::export_log:
      try {
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        platform::PosixFileSystem file_system;
        return shell::run_export_command(parsed.line.exports,
                                         platform::Files(file_system, fs::current_path()),
                                         file_system, now, std::cout, std::cerr);
      } catch (const std::exception& error) {
        complain(error.what());
        return 1;
      }
    case shell::Command::screen:
      break;
  }
  const StationOptions options{shell::device_options(shell::kRig, parsed.line.rig),
                               shell::device_options(shell::kRotator, parsed.line.rotator),
                               shell::udp_options(parsed.line.udp)};
  for (const std::string* error :
       {&options.rig.error, &options.rotator.error, &options.udp.error}) {
    if (!error->empty()) {
      complain(*error + " (zepran --help shows the usage)");
      return 1;
    }
  }
  if (options.rig.choice && !platform::HamlibRig::knows_model(options.rig.choice->model)) {
    complain("Hamlib has no rig model " + std::to_string(options.rig.choice->model) +
             " (rigctl -l lists them)");
    return 1;
  }
  if (options.rotator.choice &&
      !platform::HamlibRotator::knows_model(options.rotator.choice->model)) {
    complain("Hamlib has no rotator model " + std::to_string(options.rotator.choice->model) +
             " (rotctl -l lists them)");
    return 1;
  }
  return run_screen(options);
}
