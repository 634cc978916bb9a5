#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contest/exchange/exchange_formats.hpp"

namespace command_line {

// What the program was asked to do.
enum class Command {
  screen,      // no arguments: the program on the terminal
  export_log,  // zepran export FORMAT [options]: an exchange file, no screen
  history,     // zepran history import|lookup|stats ...: the call history, no screen
  map,         // zepran map --output FILE.png [--band MHZ]: the map of worked squares, no screen
  help,        // --help
  version,     // --version
};

// The answers an export takes from its options; an option not given leaves
// the remembered answer.
struct ExportArguments {
  contest::ExchangeFormat format = contest::ExchangeFormat::edi;
  std::optional<std::string> date;
  std::optional<std::string> contest;
  std::optional<std::string> band;
  std::optional<std::string> section;
  std::optional<std::string> output;  // a file name, or "-" for standard output
};

// A Hamlib device of the program on the terminal, as typed: the rig's --rig
// MODEL (or none), --rig-port PORT, --rig-speed BAUD, the rotator's --rot,
// --rot-port and --rot-speed.
struct DeviceArguments {
  std::optional<std::string> model;
  std::optional<std::string> port;
  std::optional<std::string> speed;
};

// zepran map: the file to write ("-" for standard output) and the band, as
// typed; it takes export's --output and --band.
struct MapArguments {
  std::optional<std::string> output;
  std::optional<std::string> band;
};

enum class HistoryAction { import_files, lookup, stats };

// zepran history import FILE..., lookup CALL, stats.
struct HistoryArguments {
  HistoryAction action = HistoryAction::stats;
  std::vector<std::string> operands;  // the files, or the call
};

struct CommandLine {
  Command command = Command::screen;
  ExportArguments exports;
  DeviceArguments rig;
  DeviceArguments rotator;
  std::optional<std::string> udp;       // HOST:PORT, or none
  std::optional<std::string> cw;        // cwdaemon[:HOST[:PORT]], rig, or none
  std::optional<std::string> ptt;       // rig or vox
  std::optional<std::string> station;   // nats://HOST:PORT, or none
  std::optional<std::string> position;  // this position's name in the station
  bool station_log = false;             // the reports from the whole station
  HistoryArguments history;
  MapArguments map;
  std::optional<std::string> history_file;  // --history FILE, for the screen and zepran history
};

// The command line, or one line saying what is wrong with it.
struct ParsedCommandLine {
  CommandLine line;
  std::string error;  // empty when the line is good

  bool ok() const { return error.empty(); }
};

// The arguments after the program's name. Options take their value as the
// next argument or after "=" (--date=2026-09-05); --help wins wherever it
// stands, --version only stands alone. An error names the fault without a
// hint; the caller adds one.
ParsedCommandLine parse_command_line(std::span<const std::string_view> arguments);

// What --help prints.
std::string usage_text();

}  // namespace command_line
