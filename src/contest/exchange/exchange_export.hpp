#pragma once

// One export of the log folder's QTHREC.REC as an exchange file, for the
// form and for the command line alike.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "contest/exchange/exchange_answers.hpp"
#include "contest/exchange/exchange_file.hpp"
#include "contest/log/qso_record.hpp"
#include "platform/files/files.hpp"
#include "platform/files/text_file.hpp"
#include "station/config_file.hpp"
#include "station/station_settings.hpp"

namespace contest {

enum class ExportProblem {
  no_config,           // no ZEPRAN.CNF
  no_station,          // no call, or no six-character home locator, in ZEPRAN.CNF
  no_log,              // no QTHREC.REC
  empty_log,           // a log with no QSO
  nothing_written,     // every QSO left out
  no_date,             // no date of the first QSO given
  bad_date,            // one that reads as no date
  unknown_band,        // the band given is no amateur band
  no_edi_band,         // EDI holds 50 MHz and up
  band_not_in_log,     // the log has no QSO on the band given
  several_bands,       // an EDI file needs one of them chosen
  program_file,        // the name leads to a file the program keeps
  not_a_regular_file,  // QTHREC.REC or QTHREC.QID is a pipe, a device or a folder
  not_written,         // the file cannot be written
};

struct ExportOutcome {
  std::optional<ExportProblem> problem;
  std::string detail;     // the band or the bands a problem is about
  std::string file_name;  // the default name of the file
  ExchangeFile file;
  std::array<int, kLeftOutReasons> left_out{};
  platform::WriteFault write_fault = platform::WriteFault::none;  // why it was not written
};

// A QSO as the station log gives it, in place of QTHREC.REC.
struct StationQso {
  QsoBytes bytes{};
  std::optional<std::chrono::sys_seconds> stored_at;
};

// Reads ZEPRAN.CNF (open) and QTHREC.REC, or takes the QSOs given in the
// order the files hold them, and makes the file's text.
ExportOutcome prepare_export(const platform::Files& files, platform::FileSystem& file_system,
                             station::ConfigFile& config, const ExportAnswers& answers,
                             std::chrono::sys_seconds now,
                             const std::vector<StationQso>* qsos = nullptr);

// Writes the file's text under the name in the log folder (or the path
// given) through the text writer, replacing a regular file of that name only
// once the new one is complete; a name that leads to one of the program's
// own files is refused. False, with the problem in the outcome, when it is
// not written.
bool write_export_file(const platform::Files& files, platform::FileSystem& file_system,
                       const std::string& name, ExportOutcome& outcome);

// The remembered answers, or the defaults when there are none.
ExportAnswers load_export_answers(const platform::Files& files, platform::FileSystem& file_system);
// The answers remembered in that file, or the defaults.
ExportAnswers load_export_answers(platform::FileSystem& file_system,
                                  const std::filesystem::path& path);
// Why the answers were not remembered; none when they were.
platform::WriteFault save_export_answers(const platform::Files& files,
                                         platform::FileSystem& file_system,
                                         const ExportAnswers& answers);

// Why a file was not written, in the language.
std::string write_fault_text(platform::WriteFault fault, station::Language language);

// One line for the operator, in the language.
std::string problem_text(const ExportOutcome& outcome, station::Language language);
// The file's name, the QSOs written, left out and why, and the claimed score.
std::string result_text(const ExportOutcome& outcome, const std::string& written_name,
                        station::Language language);

}  // namespace contest
