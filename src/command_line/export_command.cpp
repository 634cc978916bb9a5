#include "command_line/export_command.hpp"

#include "command_line/printable_text.hpp"
#include "contest/exchange/exchange_export.hpp"
#include "contest/log/date_text.hpp"
#include "contest/log/qso_dates.hpp"
#include "contest/station_log/station_folder.hpp"
#include "contest/station_log/station_journal.hpp"
#include "station/config_file.hpp"

namespace command_line {
namespace {

constexpr station::Language kEnglish = 0;
constexpr std::string_view kStandardOutput = "-";

contest::ExportAnswers with_overrides(contest::ExportAnswers answers,
                                      const ExportArguments& arguments) {
  answers.format = arguments.format;
  const auto take = [](std::string& answer, const std::optional<std::string>& given) {
    if (given) answer = *given;
  };
  take(answers.date, arguments.date);
  take(answers.contest, arguments.contest);
  take(answers.band, arguments.band);
  take(answers.section, arguments.section);
  return answers;
}

// The station's QSOs in station order, as the exchange files take them.
std::vector<contest::StationQso> in_station_order(const contest::StationQsos& station) {
  std::vector<contest::StationQso> qsos;
  for (const contest::StationEntry* entry : station.in_order()) {
    qsos.push_back({entry->bytes, contest::stored_moment(*entry)});
  }
  return qsos;
}

}  // namespace

int run_export_command(const ExportArguments& arguments, const platform::Files& files,
                       platform::FileSystem& file_system, std::chrono::sys_seconds now,
                       std::ostream& out, std::ostream& err, bool standard_output_open) {
  const auto fail = [&err](const std::string& problem) {
    // A name or an answer of ZEPRAN.EXP may hold control codes.
    err << "zepran export: " << printable(problem) << '\n';
    return 1;
  };
  contest::ExportAnswers answers =
      with_overrides(contest::load_export_answers(files, file_system), arguments);
  // Remembered as the form shows it.
  if (const auto date = contest::read_date(answers.date)) answers.date = contest::iso_date(*date);
  station::ConfigFile config(files, file_system);
  // In a position's folder, the whole station.
  const contest::StationFolder folder = contest::read_station_folder(files, file_system);
  if (folder.is_station && !folder.qsos) {
    return fail(std::string(contest::kStationJournalName) + " cannot be read");
  }
  const auto station = folder.qsos ? std::optional(in_station_order(*folder.qsos)) : std::nullopt;
  contest::ExportOutcome outcome = contest::prepare_export(files, file_system, config, answers, now,
                                                           station ? &*station : nullptr);
  if (outcome.problem) return fail(contest::problem_text(outcome, kEnglish));

  const std::string name = arguments.output.value_or(outcome.file_name);
  if (name == kStandardOutput) {
    if (!standard_output_open) return fail("standard output is closed");
    out << outcome.file.text << std::flush;
    if (!out) return fail("standard output cannot be written");
  } else if (!contest::write_export_file(files, file_system, name, outcome)) {
    return fail(contest::problem_text(outcome, kEnglish));
  }
  const auto not_remembered = contest::save_export_answers(files, file_system, answers);
  if (not_remembered != platform::WriteFault::none) {
    return fail(name + " is written, but the answers cannot be remembered in " +
                std::string(contest::kExportAnswersName) + " (" +
                contest::write_fault_text(not_remembered, kEnglish) + ")");
  }
  (name == kStandardOutput ? err : out)
      << printable(contest::result_text(outcome, name, kEnglish)) << '\n';
  return 0;
}

}  // namespace command_line
