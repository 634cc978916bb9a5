#include "contest/exchange/exchange_export.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <system_error>

#include "contest/exchange/edi_file.hpp"
#include "contest/exchange/exchange_formats.hpp"
#include "contest/log/date_text.hpp"
#include "contest/log/log_reader.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_log.hpp"
#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"
#include "station/bilingual.hpp"
#include "station/program_files.hpp"

namespace contest {
namespace {

using station::ConfigField;

std::optional<ExchangeStation> read_station(station::ConfigFile& config) {
  const auto field = [&config](ConfigField f) {
    return platform::ascii_text(config.read(f).value_or(""));
  };
  ExchangeStation station;
  station.call = platform::upper_cased(field(ConfigField::call_sign));
  station.operator_name = field(ConfigField::operator_name);
  station.address = field(ConfigField::address);
  station.locator = platform::upper_cased(field(ConfigField::qth_locator));
  for (int band_class = 1; band_class <= 4; ++band_class) {
    station.rigs[band_class - 1] = field(station::rig_field(band_class));
    station.antennas[band_class - 1] = field(station::antenna_field(band_class));
  }
  const auto home = geo::locator_centre(station.locator);
  if (station.call.empty() || station.locator.size() != 6 || !home) return std::nullopt;
  station.home = *home;
  return station;
}

// The log's bands, each by the MHz of its first QSO, lowest first.
std::string band_list(const ExchangeLog& log) {
  std::map<const AmateurBand*, int> first_mhz;
  for (const auto& qso : log.qsos) first_mhz.try_emplace(qso.band, qso.band_mhz);
  std::set<int> shown;
  for (const auto& [band, mhz] : first_mhz) shown.insert(mhz);
  std::string text;
  for (const int mhz : shown) {
    if (!text.empty()) text += ", ";
    text += std::to_string(mhz);
  }
  return text;
}

// The amateur band of the MHz typed, or none.
const AmateurBand* band_typed(const std::string& typed) {
  char* end = nullptr;
  const long mhz = std::strtol(typed.c_str(), &end, 10);
  return *end == '\0' && mhz > 0 && mhz < 100000 ? band_of(static_cast<int>(mhz)) : nullptr;
}

// QTHREC.REC's records with the times kept beside them; the records read, or nothing when the
// side file is not a regular file.
std::optional<size_t> add_log_records(ExchangeLogBuilder& builder, LogReader& reader,
                                      const platform::Files& files,
                                      platform::FileSystem& file_system) {
  std::error_code unknown_size;
  const auto log_bytes = std::filesystem::file_size(files.path_of(kLogName), unknown_size);
  if (!unknown_size) builder.reserve(log_bytes / kQsoRecordSize);
  const LogIdentities side_file = identities_of_log(files, file_system);
  if (side_file.side_file_not_a_regular_file) return std::nullopt;
  const std::vector<QsoIdentity>& identities = side_file.identities;
  size_t records = 0;
  while (const auto record = reader.next()) {
    builder.add(*record,
                records < identities.size() ? identities[records].stored_at : std::nullopt);
    ++records;
  }
  return records;
}

// YYMMDD of the log's first day.
std::string file_stem(std::chrono::year_month_day first_date) {
  const std::string date = iso_date(first_date);
  return date.substr(2, 2) + date.substr(5, 2) + date.substr(8, 2);
}

// An export's steps in their order, each false, with the problem in the outcome, where the
// export stops.
class ExportSteps {
 public:
  ExportSteps(const platform::Files& files, platform::FileSystem& file_system,
              const ExportAnswers& answers, const std::vector<StationQso>* qsos)
      : files_(files),
        file_system_(file_system),
        answers_(answers),
        qsos_(qsos),
        reader_(file_system) {}

  ExportOutcome run(station::ConfigFile& config, std::chrono::sys_seconds now) {
    if (!config.is_open() && !config.open()) {
      refused(ExportProblem::no_config);
      return outcome_;
    }
    const std::optional<ExchangeStation> station = read_station(config);
    if (!station) {
      refused(ExportProblem::no_station);
    } else if (open_log() && read_first_date() && read_qsos(*station)) {
      write_file({log_, *station, answers_, nullptr, now});
    }
    return outcome_;
  }

 private:
  bool refused(ExportProblem problem, std::string_view detail = {}) {
    outcome_.problem = problem;
    outcome_.detail = detail;
    return false;
  }

  // QTHREC.REC, unless the QSOs are given.
  bool open_log() {
    if (qsos_ != nullptr || reader_.open(files_.path_of(kLogName))) return true;
    if (reader_.fault() == platform::OpenFault::not_a_regular_file) {
      return refused(ExportProblem::not_a_regular_file, kLogName);
    }
    return refused(ExportProblem::no_log);
  }

  bool read_first_date() {
    if (answers_.date.empty()) return refused(ExportProblem::no_date);
    const auto date = read_date(answers_.date);
    if (!date) return refused(ExportProblem::bad_date, answers_.date);
    first_date_ = *date;
    return true;
  }

  // The QSOs given, else QTHREC.REC's records; at least one of them to be written.
  bool read_qsos(const ExchangeStation& station) {
    ExchangeLogBuilder builder(station, first_date_);
    std::optional<size_t> records;
    if (qsos_ != nullptr) {
      builder.reserve(qsos_->size());
      for (const StationQso& qso : *qsos_) builder.add(view_qso(qso.bytes), qso.stored_at);
      records = qsos_->size();
    } else {
      records = add_log_records(builder, reader_, files_, file_system_);
      if (!records) return refused(ExportProblem::not_a_regular_file, kIdentitiesName);
    }
    log_ = builder.finish();
    outcome_.left_out = log_.left_out;
    if (*records == 0) return refused(ExportProblem::empty_log);
    if (log_.qsos.empty()) return refused(ExportProblem::nothing_written);
    return true;
  }

  // The file's text and its name: the first day's YYMMDD, and an EDI file's one band.
  bool write_file(ExchangeInput input) {
    const ExchangeFormatRow& format = exchange_format(answers_.format);
    std::string name = file_stem(first_date_);
    if (answers_.format == ExchangeFormat::edi) {
      if (!choose_edi_band(input)) return false;
      name += '-';
      name += edi_band_name(*input.edi_band);
    }
    outcome_.file = format.write(input);
    outcome_.file_name = name + std::string(format.extension);
    return true;
  }

  // An EDI file holds one band: the one given, or the log's only band.
  bool choose_edi_band(ExchangeInput& input) {
    const std::string& given = answers_.band;
    const auto on = [](const AmateurBand* band) {
      return [band](const ExchangeQso& qso) { return qso.band == band; };
    };
    if (given.empty()) {
      const AmateurBand* only = log_.qsos.front().band;
      if (!std::ranges::all_of(log_.qsos, on(only))) {
        return refused(ExportProblem::several_bands, band_list(log_));
      }
      if (only->edi_name.empty()) return refused(ExportProblem::no_edi_band, band_list(log_));
      input.edi_band = only;
      return true;
    }
    const AmateurBand* band = band_typed(given);
    if (band == nullptr) return refused(ExportProblem::unknown_band, given);
    if (band->edi_name.empty()) return refused(ExportProblem::no_edi_band, given);
    if (std::ranges::none_of(log_.qsos, on(band))) {
      return refused(ExportProblem::band_not_in_log, given);
    }
    input.edi_band = band;
    return true;
  }

  const platform::Files& files_;
  platform::FileSystem& file_system_;
  const ExportAnswers& answers_;
  const std::vector<StationQso>* qsos_;
  LogReader reader_;
  std::chrono::year_month_day first_date_;
  ExchangeLog log_;
  ExportOutcome outcome_;
};

}  // namespace

ExportOutcome prepare_export(const platform::Files& files, platform::FileSystem& file_system,
                             station::ConfigFile& config, const ExportAnswers& answers,
                             std::chrono::sys_seconds now, const std::vector<StationQso>* qsos) {
  return ExportSteps(files, file_system, answers, qsos).run(config, now);
}

bool write_export_file(const platform::Files& files, platform::FileSystem& file_system,
                       const std::string& name, ExportOutcome& outcome) {
  const std::filesystem::path path = files.path_of(name);
  outcome.detail = name;
  if (station::is_program_file(files, path)) {
    outcome.problem = ExportProblem::program_file;
    return false;
  }
  platform::TextWriter writer(file_system);
  if (writer.create(path)) {
    writer.write(outcome.file.text);
    writer.close();
  }
  outcome.write_fault = writer.fault();
  if (outcome.write_fault == platform::WriteFault::none) return true;
  outcome.problem = ExportProblem::not_written;
  return false;
}

ExportAnswers load_export_answers(const platform::Files& files, platform::FileSystem& file_system) {
  return load_export_answers(file_system, files.path_of(kExportAnswersName));
}

ExportAnswers load_export_answers(platform::FileSystem& file_system,
                                  const std::filesystem::path& path) {
  // Longer than any answer the form or the command line gives.
  constexpr size_t kLongestLine = 4096;
  constexpr long kLongestFile = 64 * 1024;
  platform::TextReader reader(file_system);
  std::string text;
  if (reader.open(path, kLongestFile)) {
    while (const auto line = reader.read_line(kLongestLine)) text += *line + "\n";
  }
  return read_export_answers(text);
}

platform::WriteFault save_export_answers(const platform::Files& files,
                                         platform::FileSystem& file_system,
                                         const ExportAnswers& answers) {
  platform::TextWriter writer(file_system);
  if (writer.create(files.path_of(kExportAnswersName))) {
    writer.write(export_answers_text(answers));
    writer.close();
  }
  return writer.fault();
}

std::string write_fault_text(platform::WriteFault fault, station::Language language) {
  using platform::WriteFault;
  const auto say = [language](const station::Bilingual& text) {
    return station::in_language(language, text);
  };
  switch (fault) {
    case WriteFault::none:
      break;
    case WriteFault::not_a_regular_file:
      return say({"it is no regular file", "det är ingen vanlig fil"});
    case WriteFault::work_file_in_the_way:
      return say({"its work file .NEW is in the way", "dess arbetsfil .NEW ligger i vägen"});
    case WriteFault::not_created:
      return say({"its work file cannot be created", "dess arbetsfil kan inte skapas"});
    case WriteFault::not_written:
      return say({"a write failed", "en skrivning misslyckades"});
    case WriteFault::not_synced:
      return say({"it cannot be flushed to the disk", "den kan inte skrivas ut på disken"});
    case WriteFault::not_renamed:
      return say({"its work file cannot take its name", "dess arbetsfil kan inte döpas om"});
    case WriteFault::folder_not_synced:
      return say(
          {"written, but its folder cannot be flushed", "skriven, men mappen kan inte skrivas ut"});
  }
  return {};
}

std::string problem_text(const ExportOutcome& outcome, station::Language language) {
  const auto say = [language](const station::Bilingual& text) {
    return station::in_language(language, text);
  };
  const std::string& detail = outcome.detail;
  switch (*outcome.problem) {
    case ExportProblem::no_config:
      return say({"no ZEPRAN.CNF in this folder", "ingen ZEPRAN.CNF i denna mapp"});
    case ExportProblem::no_station:
      return say({"no station call or six-character locator in ZEPRAN.CNF",
                  "ingen anropssignal eller sexteckens locator i ZEPRAN.CNF"});
    case ExportProblem::no_log:
      return say({"no log: QTHREC.REC is not in this folder", "ingen logg: QTHREC.REC saknas"});
    case ExportProblem::empty_log:
      return say({"the log QTHREC.REC holds no QSO", "loggen QTHREC.REC har inget QSO"});
    case ExportProblem::nothing_written:
      return say({"no QSO of the log can be written (no band, time or call)",
                  "inget QSO kan skrivas (band, tid eller anrop saknas)"});
    case ExportProblem::no_date:
      return say({"no date of the first QSO known (YYYY-MM-DD)",
                  "inget datum för första QSO (ÅÅÅÅ-MM-DD)"});
    case ExportProblem::bad_date:
      return say({"not a date: ", "inget datum: "}) + detail + " (YYYY-MM-DD)";
    case ExportProblem::unknown_band:
      return say({"unknown band: ", "okänt band: "}) + detail + " MHz";
    case ExportProblem::no_edi_band:
      return say({"EDI holds one band of 50 MHz and up, not ",
                  "EDI gäller band från 50 MHz, inte "}) +
             detail + " MHz";
    case ExportProblem::band_not_in_log:
      return say({"the log has no QSO on ", "loggen har inget QSO på "}) + detail + " MHz";
    case ExportProblem::several_bands:
      return say({"choose the band of the EDI file: ", "välj EDI-filens band: "}) + detail + " MHz";
    case ExportProblem::program_file:
      return detail + say({" is a file of the program: choose another name",
                           " är programmets egen fil: välj ett annat namn"});
    case ExportProblem::not_a_regular_file:
      return detail + say({" is no regular file: nothing exported",
                           " är ingen vanlig fil: inget exporterat"});
    case ExportProblem::not_written:
      return say({"the file cannot be written: ", "filen kan inte skrivas: "}) + detail + " (" +
             write_fault_text(outcome.write_fault, language) + ")";
  }
  return {};
}

namespace {

// Why QSOs were left out, each reason with its count: "2 other band, 1 without time".
std::string left_out_reasons(const ExportOutcome& outcome, bool english) {
  std::string reasons;
  const auto reason = [&reasons](int n, const char* what) {
    if (n > 0) reasons += (reasons.empty() ? "" : ", ") + std::to_string(n) + " " + what;
  };
  reason(outcome.file.other_bands, english ? "other band" : "annat band");
  reason(outcome.left_out[static_cast<size_t>(LeftOut::not_amateur_band)],
         english ? "no amateur band" : "ej amat\x94rband");
  reason(outcome.left_out[static_cast<size_t>(LeftOut::without_time)],
         english ? "without time" : "utan tid");
  reason(outcome.left_out[static_cast<size_t>(LeftOut::without_call)],
         english ? "without call" : "utan anrop");
  return reasons;
}

}  // namespace

std::string result_text(const ExportOutcome& outcome, const std::string& written_name,
                        station::Language language) {
  const bool english = station::is_english(language);
  const ExchangeFile& file = outcome.file;
  const auto count = [](int n, const char* what) { return std::to_string(n) + " " + what; };
  const std::string reasons = left_out_reasons(outcome, english);
  const int left_out =
      file.other_bands + outcome.left_out[0] + outcome.left_out[1] + outcome.left_out[2];
  std::string line = written_name + ": " + count(file.written, english ? "QSOs" : "QSO") + ", " +
                     count(left_out, english ? "left out" : "utel\x84mnade");
  if (!reasons.empty()) line += " (" + reasons + ")";
  if (file.duplicates > 0) line += ", " + count(file.duplicates, english ? "dupe" : "dubbl");
  if (file.incomplete > 0)
    line += ", " + count(file.incomplete, english ? "incomplete" : "ofullst");
  if (file.unknown_modes > 0) {
    line += ", " + count(file.unknown_modes, english ? "mode in notes" : "mod i noter");
  }
  line += english ? ", score " : ", po\x84ng ";
  return line + std::to_string(file.claimed_score);
}

}  // namespace contest
