#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/rig/hamlib_rig.hpp"
#include "platform/terminal/terminal_machine.hpp"
#include "shell/program.hpp"
#include "shell/rig_options.hpp"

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

constexpr std::string_view kUsage =
    "usage: zepran [--rig MODEL --rig-port PORT [--rig-speed BAUD] | --no-rig]";

// The program on this terminal. When this returns or throws, the machine is
// gone, the terminal and standard error given back: what is printed then
// reaches the operator.
platform::ProgramEnd run_on_terminal(const shell::RigOptions& options) {
  platform::PosixFileSystem file_system;
  std::string warning;
  const auto choice = shell::choose_rig(file_system, fs::current_path(), options, warning);
  if (!warning.empty()) complain(warning);
  std::unique_ptr<platform::HamlibRig> rig;
  if (choice) rig = std::make_unique<platform::HamlibRig>(*choice);
  platform::TerminalMachine machine(fs::current_path(), data_dirs(), rig.get());
  return shell::run_program(machine.devices());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const shell::RigOptions options = shell::parse_rig_options(arguments);
  if (!options.error.empty()) {
    complain(options.error);
    std::cerr << kUsage << '\n';
    return 2;
  }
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
