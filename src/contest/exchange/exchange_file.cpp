#include "contest/exchange/exchange_file.hpp"

#include "platform/program_version.hpp"

namespace contest {

std::string program_name_and_version() {
  return "ZEPRAN " + std::string(platform::kProgramVersion);
}

std::string without_separator(std::string_view text, char separator) {
  std::string field(text);
  std::erase(field, separator);
  return field;
}

void count_qso(ExchangeFile& file, const ExchangeQso& qso) {
  ++file.written;
  if (qso.duplicate) ++file.duplicates;
  if (!qso.complete) ++file.incomplete;
  file.claimed_score += qso.points;
}

}  // namespace contest
