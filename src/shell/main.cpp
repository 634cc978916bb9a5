#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "command_line/command_line.hpp"
#include "command_line/export_command.hpp"
#include "command_line/history_command.hpp"
#include "command_line/keyer_options.hpp"
#include "command_line/map_command.hpp"
#include "command_line/rig_options.hpp"
#include "command_line/station_options.hpp"
#include "command_line/udp_options.hpp"
#include "contest/editor/qso_suggestions.hpp"
#include "contest/history/call_history.hpp"
#include "contest/history/partial_calls.hpp"
#include "contest/station_log/station_folder.hpp"
#include "contest/station_log/station_log.hpp"
#include "platform/audio/alsa_voice_keyer.hpp"
#include "platform/cp437.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/files/user_folders.hpp"
#include "platform/nats/nats_link.hpp"
#include "platform/network/cwdaemon_keyer.hpp"
#include "platform/network/udp_sender.hpp"
#include "platform/program_version.hpp"
#include "platform/rig/hamlib_rig.hpp"
#include "platform/rig/hamlib_rotator.hpp"
#include "platform/terminal/own_terminal.hpp"
#include "platform/terminal/terminal_machine.hpp"
#include "platform/wall_clock.hpp"
#include "shell/program.hpp"

namespace {

namespace fs = std::filesystem;

bool standard_output_was_closed = false;

// A program started with descriptor 0, 1 or 2 closed would give that number
// to the first file it opens, and then write its output into that file. Each
// is opened on /dev/null before anything else runs, before the constructors
// of the libraries too (the pre-initialisation array runs first).
void open_closed_standard_descriptors(int /*argc*/, char** /*argv*/, char** /*envp*/) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) standard_output_was_closed = true;
    // The lowest free number, so this one.
    if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) _exit(1);
  }
}

[[gnu::section(".preinit_array"), gnu::used]] constexpr void (*kOpenClosedStandardDescriptors)(
    int, char**, char**) = open_closed_standard_descriptors;

void complain(std::string_view problem) {
  std::cerr << "zepran: " << problem << '\n';
}

// Where the files that come with the program are, after the current
// directory: seen from the program's own folder.
std::vector<fs::path> data_dirs() {
  std::error_code error;
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return {(binary.parent_path() / ZEPRAN_DATA_FROM_BIN).lexically_normal()};
}

// The station's devices as the options name them, or as remembered.
struct StationOptions {
  command_line::DeviceOptions rig;
  command_line::DeviceOptions rotator;
  command_line::UdpOptions udp;
  command_line::KeyerOptions keyer;
  command_line::StationLogOptions station;
};

// The keyers of the settings: CW by cwdaemon or the rig's keyer, voice with
// the rig's PTT or by VOX; the rig's need a rig.
struct StationKeyers {
  StationKeyers(const command_line::KeyerSettings& settings, platform::HamlibRig* rig) {
    if (settings.cw && !settings.cw->by_rig) {
      cwdaemon = std::make_unique<platform::CwdaemonKeyer>(settings.cw->cwdaemon.host,
                                                           settings.cw->cwdaemon.port);
      cw = cwdaemon.get();
    } else if (settings.cw && rig != nullptr) {
      cw = &rig->keyer();
    } else if (settings.cw) {
      complain("the rig's keyer needs a rig (--rig); no CW is sent");
    }
    if (settings.ptt_by_rig && rig == nullptr) {
      complain("the rig's PTT needs a rig (--rig); voice messages key the transmitter by VOX");
    }
    voice = std::make_unique<platform::AlsaVoiceKeyer>(
        settings.ptt_by_rig && rig != nullptr ? &rig->push_to_talk() : nullptr);
  }

  std::unique_ptr<platform::CwdaemonKeyer> cwdaemon;
  platform::Keyer* cw = nullptr;
  std::unique_ptr<platform::AlsaVoiceKeyer> voice;
};

// The station log of --station or ZEPRAN.NET: its link to the server and
// this position's share, made only when a station is named.
struct EditorStation {
  EditorStation(const platform::Files& files, platform::FileSystem& file_system,
                const command_line::StationLogOptions& options) {
    std::string problem;
    const auto address = command_line::choose_station(files, options, problem);
    const auto bucket =
        address ? command_line::station_bucket(files, file_system, problem) : std::nullopt;
    if (!problem.empty()) complain(problem);
    if (!address || !bucket) return;
    link = std::make_unique<platform::NatsLink>(address->url, *bucket,
                                                "zepran position " + address->position);
    log = std::make_unique<contest::StationLog>(files, file_system, *link, address->position);
    if (!log->open()) {
      complain(std::string(station::kStationJournalName) +
               " can be neither read nor made; the station log is off");
      log.reset();
    }
  }

  std::unique_ptr<platform::NatsLink> link;
  std::unique_ptr<contest::StationLog> log;
};

// Why --station-log cannot make its reports here, if it cannot.
std::optional<std::string> station_report_refusal(const platform::Files& files,
                                                  platform::FileSystem& file_system) {
  const std::string journal(station::kStationJournalName);
  const contest::StationFolder folder = contest::read_station_folder(files, file_system);
  if (!folder.is_station) {
    return "--station-log needs a station folder, and there is no " + journal +
           " here (--station nats://HOST:PORT --position NAME joins one)";
  }
  if (!folder.qsos) return journal + " cannot be read, so --station-log has no station to report";
  return std::nullopt;
}

// The call history of --history or the user's data folder, its calls loaded
// for the partial-call check on a connection and a thread of their own, so
// that a big history costs the start nothing; a history that cannot be used
// is said in the editor, once.
struct EditorHistory {
  explicit EditorHistory(const std::optional<std::string>& option) {
    if (const auto file =
            command_line::history_file(option, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
      history = std::make_unique<contest::CallHistory>(*file);
      sources.history = history.get();
      if (history->made() && history->usable()) {
        sources.history_calls = std::async(std::launch::async, [file = *file] {
                                  return contest::PartialCalls(contest::CallHistory(file).calls());
                                }).share();
      }
    }
  }

  std::unique_ptr<contest::CallHistory> history;
  contest::EditorSources sources;
};

// The Hamlib device of the options or the one remembered, if Hamlib has its model.
std::optional<platform::HamlibChoice> hamlib_device(const platform::Files& files,
                                                    const command_line::HamlibDevice& device,
                                                    const command_line::DeviceOptions& options,
                                                    bool (*knows_model)(int)) {
  std::string warning;
  auto choice = command_line::choose_device(files, device, options, warning);
  if (!warning.empty()) complain(warning);
  if (choice && !knows_model(choice->model)) {
    complain(std::string(device.file_name) + " names " + std::string(device.noun) + " model " +
             std::to_string(choice->model) + ", which Hamlib does not have; no " +
             std::string(device.noun) + " is read");
    choice.reset();
  }
  if (choice && platform::is_own_terminal(choice->port)) {
    complain(std::string(device.file_name) + " names this terminal, " + choice->port + ", as the " +
             std::string(device.noun) + "'s port; no " + std::string(device.noun) + " is read");
    choice.reset();
  }
  return choice;
}

// The program on this terminal, with the rig, the rotator and the UDP
// address of the options or the ones remembered. When this returns or
// throws, the machine is gone, the terminal and standard error given back:
// what is printed then reaches the operator, the note on the terminal's
// character set among it.
platform::ProgramEnd run_on_terminal(const StationOptions& options,
                                     const std::optional<std::string>& history_option,
                                     contest::ReportScope report_scope, std::string& locale_note) {
  platform::PosixFileSystem file_system;
  const auto user_dir =
      platform::user_settings_dir(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  const platform::Files settings(file_system, fs::current_path(), {}, user_dir);
  std::unique_ptr<platform::HamlibRig> rig;
  if (const auto choice = hamlib_device(settings, command_line::kRig, options.rig,
                                        platform::HamlibRig::knows_model)) {
    rig = std::make_unique<platform::HamlibRig>(*choice);
  }
  std::unique_ptr<platform::HamlibRotator> rotator;
  if (const auto choice = hamlib_device(settings, command_line::kRotator, options.rotator,
                                        platform::HamlibRotator::knows_model)) {
    rotator = std::make_unique<platform::HamlibRotator>(*choice);
  }
  std::string warning;
  std::unique_ptr<platform::UdpSender> sender;
  if (const auto address = command_line::choose_udp(settings, options.udp, warning)) {
    sender = std::make_unique<platform::UdpSender>(address->host, address->port);
  }
  if (!warning.empty()) complain(warning);
  warning.clear();
  const command_line::KeyerSettings keyer_settings =
      command_line::choose_keyer(settings, options.keyer, warning);
  if (!warning.empty()) complain(warning);
  StationKeyers keyers(keyer_settings, rig.get());
  EditorHistory history(history_option);
  EditorStation station(settings, file_system, options.station);
  history.sources.station = station.log.get();
  if (report_scope == contest::ReportScope::station) {
    // By now the station log of --station or ZEPRAN.NET has made its QTHREC.NET.
    if (const auto refused = station_report_refusal(settings, file_system)) {
      complain(*refused);
      return {.exit_code = 1, .farewell = ""};
    }
  }
  platform::TerminalMachine machine(fs::current_path(), data_dirs(), user_dir,
                                    {.rig = rig.get(),
                                     .rotator = rotator.get(),
                                     .network = sender.get(),
                                     .keyer = keyers.cw,
                                     .voice = keyers.voice.get()});
  locale_note = machine.terminal.locale_note();
  return shell::run_program(machine.devices(), &history.sources, report_scope);
}

int run_screen(const StationOptions& options, const std::optional<std::string>& history_option,
               contest::ReportScope report_scope) {
  if (!isatty(STDIN_FILENO)) {
    complain("standard input is not a terminal");
    return 1;
  }
  if (!isatty(STDOUT_FILENO)) {
    complain("standard output is not a terminal");
    return 1;
  }
  std::string locale_note;
  int status = 1;
  try {
    const platform::ProgramEnd end =
        run_on_terminal(options, history_option, report_scope, locale_note);
    if (!end.farewell.empty()) std::cerr << platform::cp437::to_utf8(end.farewell) << '\n';
    status = end.exit_code;
  } catch (const std::exception& error) {
    complain(error.what());
  }
  if (!locale_note.empty()) complain(locale_note);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write fails (EFBIG) and is reported like any
  // other failed write, rather than the signal ending the program mid-record.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  const command_line::ParsedCommandLine parsed = command_line::parse_command_line(arguments);
  if (!parsed.ok()) {
    complain(parsed.error + " (zepran --help shows the usage)");
    return 1;
  }
  switch (parsed.line.command) {
    case command_line::Command::help:
      std::cout << command_line::usage_text();
      return 0;
    case command_line::Command::version:
      std::cout << "zepran " << platform::kProgramVersion << '\n';
      return 0;
    case command_line::Command::export_log:
      // A reader of standard output that went away is a failed write, not an end by signal.
      std::signal(SIGPIPE, SIG_IGN);
      try {
        platform::SystemClock clock;
        platform::PosixFileSystem file_system;
        return command_line::run_export_command(
            parsed.line.exports, platform::Files(file_system, fs::current_path()), file_system,
            clock.now(), std::cout, std::cerr, !standard_output_was_closed);
      } catch (const std::exception& error) {
        complain(error.what());
        return 1;
      }
    case command_line::Command::map:
      std::signal(SIGPIPE, SIG_IGN);
      try {
        platform::PosixFileSystem file_system;
        return command_line::run_map_command(parsed.line.map,
                                             platform::Files(file_system, fs::current_path()),
                                             file_system, std::cout, std::cerr);
      } catch (const std::exception& error) {
        complain(error.what());
        return 1;
      }
    case command_line::Command::history:
      try {
        const auto file = command_line::history_file(
            parsed.line.history_file, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!file) {
          complain("no call history: neither XDG_DATA_HOME nor HOME is set (--history FILE)");
          return 1;
        }
        platform::SystemClock clock;
        platform::PosixFileSystem file_system;
        return command_line::run_history_command(
            parsed.line.history, *file, {file_system, std::cin, clock.now()}, std::cout, std::cerr);
      } catch (const std::exception& error) {
        complain(error.what());
        return 1;
      }
    case command_line::Command::screen:
      break;
  }
  const StationOptions options{
      command_line::device_options(command_line::kRig, parsed.line.rig),
      command_line::device_options(command_line::kRotator, parsed.line.rotator),
      command_line::udp_options(parsed.line.udp),
      command_line::keyer_options(parsed.line.cw, parsed.line.ptt),
      command_line::station_log_options(parsed.line.station, parsed.line.position)};
  for (const std::string* error : {&options.rig.error, &options.rotator.error, &options.udp.error,
                                   &options.keyer.error, &options.station.error}) {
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
  for (const auto& [device, given] : {std::pair{command_line::kRig, &options.rig},
                                      std::pair{command_line::kRotator, &options.rotator}}) {
    if (given->choice && platform::is_own_terminal(given->choice->port)) {
      complain(std::string(device.option) + "-port " + given->choice->port +
               " is the terminal zepran runs on; the " + std::string(device.noun) +
               " needs a port of its own");
      return 1;
    }
  }
  return run_screen(
      options, parsed.line.history_file,
      parsed.line.station_log ? contest::ReportScope::station : contest::ReportScope::position);
}
