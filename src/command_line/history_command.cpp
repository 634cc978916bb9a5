#include "command_line/history_command.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "contest/exchange/exchange_answers.hpp"
#include "contest/history/call_history.hpp"
#include "contest/history/history_import.hpp"
#include "contest/history/known_locators.hpp"
#include "contest/log/calls.hpp"
#include "contest/log/date_text.hpp"
#include "contest/log/qso_dates.hpp"
#include "contest/log/qso_log.hpp"
#include "platform/files/user_folders.hpp"
#include "platform/letter_case.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using contest::HistorySource;
using contest::ImportedFile;

constexpr std::string_view kHistoryName = "history.sqlite";
constexpr size_t kUnreadNamed = 10;  // lines named; the rest are counted

std::chrono::year_month_day day_of(std::chrono::sys_seconds time) {
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time));
}

std::chrono::year_month_day changed_on(const fs::path& path) {
  std::error_code error;
  const auto written = fs::last_write_time(path, error);
  if (error) return {};
  return day_of(std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written)));
}

std::optional<std::string> bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// A name in a folder, in any case of its letters.
std::optional<fs::path> named_in(const fs::path& folder, std::string_view name) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (platform::upper_cased(entry.path().filename().string()) == name) return entry.path();
  }
  return std::nullopt;
}

bool is_log_name(const fs::path& path) {
  return platform::upper_cased(path.extension().string()) == ".REC";
}

// A log's QSOs, dated from the date of its first QSO as the folder's
// remembered export answers give it, else from the day the log last changed.
std::optional<ImportedFile> read_log(const fs::path& log) {
  const auto bytes = bytes_of(log);
  if (!bytes) return std::nullopt;
  std::optional<std::chrono::year_month_day> first;
  if (const auto answers = named_in(log.parent_path().empty() ? "." : log.parent_path(),
                                    contest::kExportAnswersName)) {
    if (const auto text = bytes_of(*answers)) {
      first = contest::read_date(contest::read_export_answers(*text).date);
    }
  }
  std::vector<contest::QsoView> records;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  for (size_t at = 0; at + contest::kQsoRecordSize <= bytes->size();
       at += contest::kQsoRecordSize) {
    records.push_back(contest::view_qso(
        std::span<const uint8_t, contest::kQsoRecordSize>(data + at, contest::kQsoRecordSize)));
  }
  return contest::read_log_calls(records, first.value_or(changed_on(log)));
}

std::optional<ImportedFile> read_file(const fs::path& path, std::string& problem) {
  std::error_code error;
  if (fs::is_directory(path, error)) {
    const auto log = named_in(path, contest::kLogName);
    if (!log) {
      problem = "holds no " + std::string(contest::kLogName);
      return std::nullopt;
    }
    return read_log(*log);
  }
  if (is_log_name(path)) return read_log(path);
  const auto bytes = bytes_of(path);
  if (!bytes) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return contest::read_history_text(*bytes, changed_on(path));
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

int import_files(contest::CallHistory& history, const std::vector<std::string>& files,
                 std::ostream& out, std::ostream& err) {
  int status = 0;
  for (const auto& name : files) {
    std::string problem;
    const auto file = read_file(name, problem);
    if (!file) {
      err << "zepran: " << name << " " << (problem.empty() ? "cannot be read" : problem) << '\n';
      status = 1;
      continue;
    }
    const auto added = history.learn(file->entries, file->source);
    if (!added) {
      err << "zepran: " << name << " not learned: the call history is "
          << contest::fault_text(history.fault()) << '\n';
      status = 1;
      continue;
    }
    out << name << ": " << contest::source_name(file->source) << ", "
        << plural(file->entries.size(), "entry", "entries") << ", " << *added << " new";
    if (file->without_locator > 0) out << ", " << file->without_locator << " without a locator";
    if (!file->unread.empty()) out << "; " << unread_text(*file);
    out << '\n';
  }
  return status;
}

// What is known of each locator of the call, the best first.
void lookup(contest::CallHistory& history, const std::string& typed,
            std::chrono::year_month_day today, std::ostream& out) {
  const std::string call = platform::upper_cased(typed);
  const auto stored = history.entries_of(call);
  if (stored.empty()) {
    out << call << ": not in the call history\n";
    return;
  }
  std::vector<contest::LocatorSighting> sightings;
  std::map<std::string, std::set<std::string>> bands, sources, calls;
  for (const auto& s : stored) {
    sightings.push_back({s.entry.call, s.entry.locator, s.entry.date, s.order});
    if (!s.entry.band.empty()) bands[s.entry.locator].insert(s.entry.band);
    sources[s.entry.locator].insert(std::string(contest::source_name(s.source)));
    calls[s.entry.locator].insert(s.entry.call);
  }
  const auto known = contest::known_locators(call, sightings, today, stored.size());
  out << call << " (base call " << contest::base_call(call)
      << "): " << plural(known.shown.size(), "locator", "locators") << "\n";
  const auto joined = [](const std::set<std::string>& words) {
    std::string text;
    for (const auto& word : words) {
      if (!text.empty()) text += ' ';
      text += word;
    }
    return text;
  };
  for (const auto& locator : known.shown) {
    out << "  " << locator.locator << std::string(8 - locator.locator.size(), ' ')
        << contest::iso_date(locator.date) << "  " << joined(calls[locator.locator]);
    if (!bands[locator.locator].empty()) out << "  bands " << joined(bands[locator.locator]);
    out << "  from " << joined(sources[locator.locator]);
    if (known.suggested == locator.locator) out << "  (suggested)";
    if (!locator.suggestible) out << "  (older than five years)";
    out << '\n';
  }
}

void stats(contest::CallHistory& history, std::ostream& out) {
  const auto counts = history.counts();
  out << history.file().string() << ": "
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
                        std::chrono::sys_seconds now, std::ostream& out, std::ostream& err) {
  contest::CallHistory history(file);
  const bool needs_writing = arguments.action == HistoryAction::import_files;
  if (!history.usable() || (needs_writing && history.fault() != contest::HistoryFault::none)) {
    err << "zepran: the call history " << file.string() << " is "
        << contest::fault_text(history.fault()) << '\n';
    return 1;
  }
  switch (arguments.action) {
    case HistoryAction::import_files:
      return import_files(history, arguments.operands, out, err);
    case HistoryAction::lookup:
      lookup(history, arguments.operands.front(), day_of(now), out);
      break;
    case HistoryAction::stats:
      stats(history, out);
      break;
  }
  if (!history.usable()) {
    err << "zepran: the call history " << file.string() << " is "
        << contest::fault_text(history.fault()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace shell
