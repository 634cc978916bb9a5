#include "contest/exchange/cabrillo_file.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "contest/exchange/exchange_time.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"

namespace contest {
namespace {

constexpr size_t kAddressLine = 45;
// The power categories, by the watts at most: QRP to 5 W, LOW to 100 W.
constexpr double kQrpWatts = 5, kLowWatts = 100;

std::string power_category(const std::string& watts) {
  char* end = nullptr;
  const double value = std::strtod(watts.c_str(), &end);
  if (watts.empty() || end == watts.c_str() || *end != '\0' || value < 0) return {};
  if (value <= kQrpWatts) return "QRP";
  if (value <= kLowWatts) return "LOW";
  return "HIGH";
}

// 6H gives 6-HOURS: a number of hours Cabrillo knows, followed by H, in the section.
std::string time_category(const std::string& section) {
  for (const int hours : {6, 8, 12, 24}) {
    const std::string mark = std::to_string(hours) + "H";
    for (size_t at = section.find(mark); at != std::string::npos; at = section.find(mark, at + 1)) {
      const bool starts = at == 0 || !std::isdigit(static_cast<unsigned char>(section[at - 1]));
      const size_t after = at + mark.size();
      const bool ends =
          after == section.size() || !std::isalnum(static_cast<unsigned char>(section[after]));
      if (starts && ends) return std::to_string(hours) + "-HOURS";
    }
  }
  return {};
}

// Lines of at most kAddressLine characters, broken between words.
std::vector<std::string> address_lines(const std::string& address) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < address.size()) {
    size_t end = address.find(' ', start);
    if (end == std::string::npos) end = address.size();
    std::string word = address.substr(start, end - start);
    start = end + 1;
    while (word.size() > kAddressLine) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.push_back(word.substr(0, kAddressLine));
      word.erase(0, kAddressLine);
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > kAddressLine) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// A QSO line's columns stand by position, so an RST left empty gets the mode's usual one.
std::string exchange(const SplitReport& report, const std::string& locator, bool vhf,
                     const Mode& mode) {
  std::string text = without_separator(report.rst, ' ');
  if (text.empty()) text = usual_report(mode);
  if (report.serial) text.append(" ").append(serial_text(*report.serial));
  if (vhf && !locator.empty()) text.append(" ").append(locator);
  return text;
}

// Calls separated by blanks, as Cabrillo lists them.
std::string operator_calls(const std::string& operators) {
  std::string calls;
  for (char c : platform::upper_cased(platform::ascii_text(operators))) {
    if (c == ',' || c == ';') c = ' ';
    if (c != ' ' || (!calls.empty() && calls.back() != ' ')) calls += c;
  }
  while (!calls.empty() && calls.back() == ' ') calls.pop_back();
  return calls;
}

}  // namespace

std::string cabrillo_contest_id(std::string_view contest) {
  std::string id;
  for (const char c : platform::ascii_text(contest)) {
    const char upper = platform::upper_case(c);
    const bool kept =
        (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') || upper == '-';
    id += kept ? upper : '-';
  }
  return id;
}

ExchangeFile cabrillo_file(const ExchangeInput& input) {
  const auto& station = input.station;
  const auto& answers = input.answers;
  ExchangeFile file;
  std::vector<const ExchangeQso*> qsos;
  std::set<const AmateurBand*> bands;
  std::set<std::string_view> mode_categories;
  for (const auto& qso : input.log.qsos) {
    qsos.push_back(&qso);
    count_qso(file, qso);
    bands.insert(qso.band);
    mode_categories.insert(qso.mode->cabrillo_category);
  }
  std::stable_sort(qsos.begin(), qsos.end(),
                   [](const ExchangeQso* a, const ExchangeQso* b) { return a->time < b->time; });

  const std::string id = cabrillo_contest_id(answers.contest);
  const std::string section = platform::upper_cased(platform::ascii_text(answers.section));
  const bool multi = section.find("MULTI") != std::string::npos;
  std::string band_category = "ALL";
  if (bands.size() == 1 && !(*bands.begin())->cabrillo_category.empty()) {
    band_category = std::string((*bands.begin())->cabrillo_category);
  }
  std::string mode_category = "MIXED";
  if (mode_categories.size() == 1) mode_category = std::string(*mode_categories.begin());

  CrLfText text;
  const auto tag = [&text](std::string_view name, const std::string& value) {
    if (!value.empty()) text.line(std::string(name) + ": " + value);
  };
  tag("START-OF-LOG", "3.0");
  tag("CONTEST", id);
  tag("CALLSIGN", station.call);
  // ARRL's contests ask every station outside the USA and Canada for it.
  if (id.starts_with("ARRL")) tag("LOCATION", "DX");
  tag("GRID-LOCATOR", station.locator);
  tag("CATEGORY-OPERATOR", multi ? "MULTI-OP" : "SINGLE-OP");
  if (multi) tag("CATEGORY-TRANSMITTER", "ONE");
  tag("CATEGORY-BAND", band_category);
  tag("CATEGORY-MODE", mode_category);
  tag("CATEGORY-POWER", power_category(platform::ascii_text(answers.power)));
  tag("CATEGORY-TIME", time_category(section));
  tag("CLAIMED-SCORE", std::to_string(file.claimed_score));
  tag("CLUB", platform::ascii_text(answers.club));
  tag("NAME", station.operator_name);
  for (const auto& line : address_lines(station.address)) tag("ADDRESS", line);
  tag("EMAIL", platform::ascii_text(answers.email));
  tag("OPERATORS", operator_calls(answers.operators));
  tag("CREATED-BY", program_name_and_version());
  for (const auto* qso : qsos) {
    const bool vhf = is_vhf_and_up(qso->band_mhz);
    tag("QSO", std::string(qso->band->cabrillo_frequency) + " " + std::string(qso->mode->cabrillo) +
                   " " + iso_date(qso->time) + " " + hhmm(qso->time) + " " + station.call + " " +
                   exchange(qso->sent, station.locator, vhf, *qso->mode) + " " +
                   without_separator(qso->call, ' ') + " " +
                   exchange(qso->received, qso->decodes ? qso->locator : "", vhf, *qso->mode));
  }
  text.line("END-OF-LOG:");
  file.text = text.take();
  return file;
}

}  // namespace contest
