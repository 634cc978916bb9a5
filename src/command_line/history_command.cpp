#include "command_line/history_command.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "command_line/printable_text.hpp"
#include "contest/exchange/exchange_export.hpp"
#include "contest/history/call_history.hpp"
#include "contest/history/history_files.hpp"
#include "contest/history/known_locators.hpp"
#include "contest/log/calls.hpp"
#include "contest/log/date_text.hpp"
#include "contest/log/qso_dates.hpp"
#include "contest/log/qso_log.hpp"
#include "platform/files/user_folders.hpp"
#include "platform/letter_case.hpp"

namespace command_line {
namespace {

namespace fs = std::filesystem;
using contest::ImportedFile;

constexpr std::string_view kStandardInput = "-";
constexpr std::string_view kHistoryName = "history.sqlite";
constexpr size_t kUnreadNamed = 10;  // lines named; the rest are counted
constexpr size_t kDateColumn = 10;   // of a lookup's line

std::chrono::year_month_day day_of(std::chrono::sys_seconds time) {
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time));
}

// The date of a log's first QSO as the folder's remembered export answers give it.
std::optional<std::chrono::year_month_day> remembered_first_date(platform::FileSystem& file_system,
                                                                 const platform::Files& folder) {
  // In any case of its letters, as the log folder's other files.
  const auto answers = folder.find_named_file(contest::kExportAnswersName);
  if (!answers) return std::nullopt;
  return contest::read_date(contest::load_export_answers(file_system, *answers).date);
}

std::string plural(size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string unread_text(const ImportedFile& file) {
  std::string text = plural(file.unread.size(), "line", "lines") + " not read";
  for (size_t i = 0; i < file.unread.size() && i < kUnreadNamed; ++i) {
    text += (i == 0 ? ": " : ", ") + std::string("line ") + std::to_string(file.unread[i].line) +
            " (" + file.unread[i].reason + ")";
  }
  if (file.unread.size() > kUnreadNamed) {
    text += " and " + std::to_string(file.unread.size() - kUnreadNamed) + " more";
  }
  return text;
}

// What one file taught, in one line.
std::string summary(const std::string& name, const ImportedFile& file, int added) {
  std::string text = name + ": " + std::string(contest::source_name(file.source)) + ", " +
                     plural(file.entries.size(), "entry", "entries") + ", " +
                     std::to_string(added) + " new";
  if (file.without_locator > 0) {
    text += ", " + std::to_string(file.without_locator) + " without a locator";
  }
  if (!file.unread.empty()) text += "; " + unread_text(file);
  return text;
}

// Status 1 when the file cannot be read or learned, or yields nothing while
// lines were refused.
int import_one(const HistoryInputs& input, contest::CallHistory& history,
               const std::string& operand, std::ostream& out, std::ostream& err) {
  const bool standard_input = operand == kStandardInput;
  const std::string name = standard_input ? "standard input" : operand;
  const auto first_date = [&input](const platform::Files& folder) {
    return remembered_first_date(input.file_system, folder);
  };
  const contest::ImportRead read =
      standard_input ? contest::read_history_stream(input.standard_input, day_of(input.now))
                     : contest::read_history_file(input.file_system, operand, first_date);
  if (!read.file) {
    err << "zepran: " << printable(name) << " " << read.problem << '\n';
    return 1;
  }
  const auto added = history.learn(read.file->entries, read.file->source);
  if (!added) {
    err << "zepran: " << printable(name) << " not learned: the call history is "
        << contest::fault_text(history.fault()) << '\n';
    return 1;
  }
  out << printable(summary(name, *read.file, *added)) << '\n';
  if (read.file->entries.empty() && !read.file->unread.empty()) {
    err << "zepran: " << printable(name) << " taught nothing: no line of it could be read\n";
    return 1;
  }
  return 0;
}

// An operand: standard input, a file, a log folder, or a folder's files.
int import_operand(const HistoryInputs& input, contest::CallHistory& history,
                   const std::string& operand, std::ostream& out, std::ostream& err) {
  if (operand == kStandardInput) return import_one(input, history, operand, out, err);
  const auto names = contest::names_to_import(input.file_system, operand);
  if (names.empty()) {
    err << "zepran: " << printable(operand) << " holds no " << contest::kLogName
        << " and no file to read\n";
    return 1;
  }
  int status = 0;
  for (const auto& name : names) status |= import_one(input, history, name.string(), out, err);
  return status;
}

int import_files(const HistoryInputs& input, contest::CallHistory& history,
                 const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
  int status = 0;
  for (const auto& operand : operands) status |= import_operand(input, history, operand, out, err);
  return status;
}

std::string joined(const std::set<std::string>& words) {
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

// What the history holds of each locator of a call.
struct LocatorFacts {
  std::set<std::string> bands, sources, calls;
};

// One line of a lookup: the locator in a column of 8 (a longer one of a
// crafted history 2 blanks before the date), then what is known of it.
std::string locator_line(const contest::KnownLocator& locator, const LocatorFacts& facts,
                         bool suggested) {
  std::string line = "  " + locator.locator;
  line.resize(std::max<size_t>(line.size() + 2, kDateColumn), ' ');
  line += contest::iso_date(locator.date) + "  " + joined(facts.calls);
  if (!facts.bands.empty()) line += "  bands " + joined(facts.bands);
  line += "  from " + joined(facts.sources);
  if (suggested) line += "  (suggested)";
  if (locator.home) line += "  (home)";
  if (!locator.suggestible) line += "  (older than five years)";
  return line;
}

// What is known of each locator of the call, the best first.
void lookup(contest::CallHistory& history, const std::string& typed,
            std::chrono::year_month_day today, std::ostream& out) {
  const std::string call = platform::upper_cased(typed);
  const auto stored = history.entries_of(call);
  if (stored.empty()) {
    out << printable(call) << ": not in the call history"
        << (history.made() ? "" : ", which is empty") << '\n';
    return;
  }
  std::vector<contest::LocatorSighting> sightings;
  std::map<std::string, LocatorFacts> facts;
  for (const auto& s : stored) {
    sightings.push_back({s.entry.call, s.entry.locator, s.entry.date, s.order});
    LocatorFacts& known = facts[s.entry.locator];
    if (!s.entry.band.empty()) known.bands.insert(s.entry.band);
    known.sources.insert(std::string(contest::source_name(s.source)));
    known.calls.insert(s.entry.call);
  }
  const auto known = contest::known_locators(call, sightings, today, stored.size());
  out << printable(call + " (base call " + std::string(contest::base_call(call)) +
                   "): " + plural(known.shown.size(), "locator", "locators"))
      << "\n";
  for (const auto& locator : known.shown) {
    out << printable(
               locator_line(locator, facts[locator.locator], known.suggested == locator.locator))
        << '\n';
  }
}

void stats(contest::CallHistory& history, std::ostream& out) {
  if (!history.made()) {
    out << printable(history.file().string()) << ": empty, nothing learned yet\n";
    return;
  }
  const auto counts = history.counts();
  out << printable(history.file().string()) << ": "
      << plural(static_cast<size_t>(counts.entries), "entry", "entries") << " of "
      << plural(static_cast<size_t>(counts.calls), "call", "calls") << '\n';
  for (const auto& source : counts.sources) {
    std::string name(contest::source_name(source.source));
    name.resize(std::max<size_t>(name.size() + 1, 12), ' ');
    out << "  " << name << plural(static_cast<size_t>(source.entries), "entry", "entries") << " of "
        << plural(static_cast<size_t>(source.calls), "call", "calls") << '\n';
  }
}

}  // namespace

std::optional<fs::path> history_file(const std::optional<std::string>& option,
                                     const char* xdg_data_home, const char* home) {
  if (option) return fs::path(*option);
  const auto folder = platform::user_data_dir(xdg_data_home, home);
  if (!folder) return std::nullopt;
  return *folder / kHistoryName;
}

int run_history_command(const HistoryArguments& arguments, const fs::path& file,
                        const HistoryInputs& inputs, std::ostream& out, std::ostream& err) {
  contest::CallHistory history(file);
  const bool needs_writing = arguments.action == HistoryAction::import_files;
  if (!history.usable() || (needs_writing && history.fault() != contest::HistoryFault::none)) {
    err << "zepran: the call history " << printable(file.string()) << " is "
        << contest::fault_text(history.fault()) << '\n';
    return 1;
  }
  switch (arguments.action) {
    case HistoryAction::import_files:
      return import_files(inputs, history, arguments.operands, out, err);
    case HistoryAction::lookup:
      lookup(history, arguments.operands.front(), day_of(inputs.now), out);
      break;
    case HistoryAction::stats:
      stats(history, out);
      break;
  }
  if (!history.usable()) {
    err << "zepran: the call history " << printable(file.string()) << " is "
        << contest::fault_text(history.fault()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace command_line
