#pragma once

// The answers of an export, remembered for the next one in a small text
// file of the log folder, one "NAME=value" line each.

#include <string>
#include <string_view>

#include "contest/exchange/exchange_formats.hpp"
#include "station/program_files.hpp"

namespace contest {

using station::kExportAnswersName;

struct ExportAnswers {
  ExchangeFormat format = ExchangeFormat::edi;
  std::string contest;
  std::string date;  // of the first QSO, as typed; written as YYYY-MM-DD once read
  std::string section;
  std::string club;
  std::string email;
  std::string power;  // watts
  std::string operators;
  std::string band;  // MHz, the band of an EDI file

  bool operator==(const ExportAnswers&) const = default;
};

// Unknown names and lines without "=" are skipped; a missing name keeps its default.
ExportAnswers read_export_answers(std::string_view text);
std::string export_answers_text(const ExportAnswers& answers);

}  // namespace contest
