#include "command_line/command_line.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "contest/exchange/exchange_formats.hpp"

namespace command_line {
namespace {

const std::string kFormatWords =
    contest::exchange_format_list({.between = ", ", .last = " or ", .words = true});

using Value = std::optional<std::string>;

// One option: its name, the command it belongs to (and one more that takes
// it too) and where its value goes, or, for an option without a value, what
// it switches on. A new option is one more row.
struct Option {
  std::string_view name;
  Command command;
  Value& (*slot)(CommandLine&);
  std::string_view value_name;
  std::string_view meaning;
  std::optional<Command> also = std::nullopt;
  bool& (*flag)(CommandLine&) = nullptr;

  bool belongs_to(Command c) const { return c == command || c == also; }
};

constexpr std::array<Option, 18> kOptions = {{
    {"--history", Command::screen, [](CommandLine& l) -> Value& { return l.history_file; }, "FILE",
     "the call history's database", Command::history},
    {"--rig", Command::screen, [](CommandLine& l) -> Value& { return l.rig.model; }, "MODEL",
     "the rig's Hamlib model (2: rigctld), none"},
    {"--rig-port", Command::screen, [](CommandLine& l) -> Value& { return l.rig.port; }, "PORT",
     "its serial device, or HOST:PORT"},
    {"--rig-speed", Command::screen, [](CommandLine& l) -> Value& { return l.rig.speed; }, "BAUD",
     "its serial speed"},
    {"--rot", Command::screen, [](CommandLine& l) -> Value& { return l.rotator.model; }, "MODEL",
     "the rotator's Hamlib model (2: rotctld), none"},
    {"--rot-port", Command::screen, [](CommandLine& l) -> Value& { return l.rotator.port; }, "PORT",
     "its serial device, or HOST:PORT"},
    {"--rot-speed", Command::screen, [](CommandLine& l) -> Value& { return l.rotator.speed; },
     "BAUD", "its serial speed"},
    {"--udp", Command::screen, [](CommandLine& l) -> Value& { return l.udp; }, "HOST:PORT",
     "send each QSO logged there as UDP XML, none"},
    {"--station", Command::screen, [](CommandLine& l) -> Value& { return l.station; },
     "nats://HOST:PORT", "share the log with the station's positions, none"},
    {"--position", Command::screen, [](CommandLine& l) -> Value& { return l.position; }, "NAME",
     "this position's name in the station (A, B, RUN)"},
    {"--station-log", Command::screen, nullptr, "",
     "the contest menu's reports from the whole station", std::nullopt,
     [](CommandLine& l) -> bool& { return l.station_log; }},
    {"--cw", Command::screen, [](CommandLine& l) -> Value& { return l.cw; }, "KEYER",
     "CW by cwdaemon[:HOST[:PORT]] or the rig's keyer, none"},
    {"--ptt", Command::screen, [](CommandLine& l) -> Value& { return l.ptt; }, "HOW",
     "voice messages key the rig's PTT (rig) or VOX (vox)"},
    {"--date", Command::export_log, [](CommandLine& l) -> Value& { return l.exports.date; },
     "YYYY-MM-DD", "date of the first QSO"},
    {"--contest", Command::export_log, [](CommandLine& l) -> Value& { return l.exports.contest; },
     "NAME", "contest name"},
    {"--band", Command::export_log, [](CommandLine& l) -> Value& { return l.exports.band; }, "MHZ",
     "the band of an EDI file in MHz (144, 432 ...)", Command::map},
    {"--section", Command::export_log, [](CommandLine& l) -> Value& { return l.exports.section; },
     "TEXT", "section or category (SINGLE, MULTI, 6H ...)"},
    {"--output", Command::export_log, [](CommandLine& l) -> Value& { return l.exports.output; },
     "FILE|-", "the file to write, - for standard output", Command::map},
}};

constexpr std::string_view kExport = "export";
constexpr std::string_view kHistory = "history";
constexpr std::string_view kMap = "map";
constexpr std::string_view kVersion = "--version";
// What follows it is never an option, as getopt has it: a file named -x.edi.
constexpr std::string_view kEndOfOptions = "--";

const Option* option_named(std::string_view name) {
  const auto found = std::ranges::find(kOptions, name, &Option::name);
  return found == kOptions.end() ? nullptr : &*found;
}

std::string quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  return quoted += '\'';
}

class Parser {
 public:
  explicit Parser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

  ParsedCommandLine parse() {
    const auto options = arguments_.first(
        static_cast<size_t>(std::ranges::find(arguments_, kEndOfOptions) - arguments_.begin()));
    for (const auto argument : options) {
      if (argument == "--help" || argument == "-h") return only(Command::help);
    }
    if (std::ranges::find(options, kVersion) != options.end()) {
      if (arguments_.size() > 1)
        return {line_, std::string(kVersion) + " takes no other arguments"};
      return only(Command::version);
    }
    if (!arguments_.empty() && arguments_[0] == kExport) {
      if (!export_format()) return failed();
    }
    if (!arguments_.empty() && arguments_[0] == kHistory) {
      if (!history_action()) return failed();
    }
    if (!arguments_.empty() && arguments_[0] == kMap) {
      line_.command = Command::map;
      next_ = 1;
    }
    bool options_ended = false;
    for (; next_ < arguments_.size(); ++next_) {
      const std::string_view argument = arguments_[next_];
      if (!options_ended && argument == kEndOfOptions) {
        options_ended = true;
      } else if (line_.command == Command::history &&
                 (options_ended || !argument.starts_with("--"))) {
        line_.history.operands.emplace_back(argument);
      } else if (options_ended) {
        return {line_, "unexpected argument " + quoted(argument)};
      } else if (!take_option()) {
        return failed();
      }
    }
    if (line_.command == Command::history && !history_operands_fit()) return failed();
    if (line_.command == Command::map) {
      line_.map = {std::move(line_.exports.output), std::move(line_.exports.band)};
      if (!line_.map.output) return {line_, "map needs --output FILE.png"};
    }
    return {line_, {}};
  }

 private:
  static ParsedCommandLine only(Command command) {
    CommandLine line;
    line.command = command;
    return {line, {}};
  }

  ParsedCommandLine failed() const { return {line_, error_}; }

  bool fail(std::string error) {
    error_ = std::move(error);
    return false;
  }

  bool export_format() {
    line_.command = Command::export_log;
    if (arguments_.size() < 2 || arguments_[1].starts_with("-")) {
      return fail("export needs a format: " + kFormatWords);
    }
    const auto format = contest::exchange_format_named(arguments_[1]);
    if (!format) {
      return fail("unknown export format " + quoted(arguments_[1]) + ": " + kFormatWords);
    }
    line_.exports.format = *format;
    next_ = 2;
    return true;
  }

  bool history_action() {
    line_.command = Command::history;
    const std::string_view action = arguments_.size() < 2 ? "" : arguments_[1];
    if (action == "import") {
      line_.history.action = HistoryAction::import_files;
    } else if (action == "lookup") {
      line_.history.action = HistoryAction::lookup;
    } else if (action == "stats") {
      line_.history.action = HistoryAction::stats;
    } else {
      return fail(action.empty() || action.starts_with("-")
                      ? "history needs import, lookup or stats"
                      : "unknown history command " + quoted(action) + " (import, lookup or stats)");
    }
    next_ = 2;
    return true;
  }

  bool history_operands_fit() {
    const size_t count = line_.history.operands.size();
    switch (line_.history.action) {
      case HistoryAction::import_files:
        return count > 0 || fail("history import needs at least one file");
      case HistoryAction::lookup:
        return count == 1 || fail("history lookup needs one call");
      case HistoryAction::stats:
        return count == 0 || fail("unexpected argument " + quoted(line_.history.operands[0]));
    }
    return true;
  }

  bool take_option() {
    const std::string_view argument = arguments_[next_];
    if (!argument.starts_with("-")) {
      if (line_.command == Command::screen && next_ == 0) {
        return fail("unknown command " + quoted(argument));
      }
      return fail("unexpected argument " + quoted(argument));
    }
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Option* option = option_named(name);
    if (option == nullptr) return fail("unknown option " + quoted(name));
    if (!option->belongs_to(line_.command)) {
      return fail("option " + quoted(name) +
                  (option->command == Command::export_log
                       ? " belongs to zepran export"
                       : " is not an option of " +
                             std::string(line_.command == Command::export_log ? kExport
                                         : line_.command == Command::map      ? kMap
                                                                              : kHistory)));
    }
    std::string_view value;
    if (option->flag != nullptr) {
      if (equals != std::string_view::npos) {
        return fail("option " + quoted(name) + " takes no value");
      }
    } else if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (next_ + 1 < arguments_.size() && !arguments_[next_ + 1].starts_with("--")) {
      value = arguments_[++next_];
    } else {
      return fail("option " + quoted(name) + " needs a value (" + std::string(option->value_name) +
                  ")");
    }
    if (!given_.insert(name).second) return fail("option " + quoted(name) + " given twice");
    if (option->flag != nullptr) {
      option->flag(line_) = true;
    } else {
      option->slot(line_) = std::string(value);
    }
    return true;
  }

  std::span<const std::string_view> arguments_;
  size_t next_ = 0;
  CommandLine line_;
  std::string error_;
  std::set<std::string_view> given_;
};

}  // namespace

ParsedCommandLine parse_command_line(std::span<const std::string_view> arguments) {
  return Parser(arguments).parse();
}

std::string usage_text() {
  std::string text =
      "Usage: zepran [options]        the locator calculator and contest logger\n"
      "       zepran export " +
      contest::exchange_format_list({.between = "|", .last = "|", .words = true}) +
      " [options]\n"
      "                               the log of the current folder as a contest\n"
      "                               exchange file, without a screen\n"
      "       zepran history import FILE... | lookup CALL | stats [--history FILE]\n"
      "                               the call history: learn from logs and files,\n"
      "                               show what is known of a call, count it\n"
      "       zepran map --output FILE.png [--band MHZ]\n"
      "                               the map of the squares worked in the log of\n"
      "                               the current folder as a picture, all bands or one\n"
      "       zepran --help | --version\n";
  for (const Command command : {Command::screen, Command::export_log}) {
    bool heading = false;
    for (const auto& option : kOptions) {
      if (option.command != command) continue;
      if (!heading) {
        text += command == Command::export_log ? "\nOptions of export (the answers last given "
                                                 "are the defaults):\n"
                                               : "\nOptions:\n";
        heading = true;
      }
      std::string left = "  " + std::string(option.name);
      if (!option.value_name.empty()) left.append(" ").append(option.value_name);
      left.resize(std::max<size_t>(left.size() + 1, 31), ' ');
      text += left + std::string(option.meaning) + "\n";
    }
  }
  text +=
      "\nRun it in the folder that holds QTHREC.REC and ZEPRAN.CNF. The rig is\n"
      "remembered in ZEPRAN.RIG for the next start, the rotator in ZEPRAN.ROT, the\n"
      "UDP address in ZEPRAN.UDP, the keyer in ZEPRAN.CW and the station in\n"
      "ZEPRAN.NET, there and in ~/.config/zepran for the next log folder (a\n"
      "folder's own file wins); --rig none, --rot none, --udp none, --cw none and\n"
      "--station none forget them in both.\n"
      "The station log keeps this position's outbox and the station's QSOs in\n"
      "QTHREC.NET; in a folder that has one, an export holds the whole station,\n"
      "and with --station-log the contest log report (.PRI) does too, in station\n"
      "order; without it the report holds this position's own QSOs.\n"
      "An export prints one line on standard error and ends with status 1 when it\n"
      "cannot write the file, and with status 0 when it has written it.\n"
      "\nThe call history is $XDG_DATA_HOME/zepran/history.sqlite, else\n"
      "~/.local/share/zepran/history.sqlite. history import reads QTHREC.REC log\n"
      "folders, EDI, ADIF, ADX and Cabrillo files, call lists (CALL WWL YYYYMMDD\n"
      "BANDS) and call tables (!!Order!!,Call,...,Loc1), each file of a folder\n"
      "without a log, - standard input: each file in one transaction, up to\n"
      "64 MiB; a file imported twice adds nothing,\n"
      "a line it cannot read is named, and a file that teaches nothing while lines\n"
      "of it were refused ends with status 1.\n"
      "-- ends the options: zepran history import -- -x.edi reads the file -x.edi.\n";
  return text;
}

}  // namespace command_line
