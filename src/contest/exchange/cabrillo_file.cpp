#include "contest/exchange/cabrillo_file.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "contest/log/cabrillo_templates.hpp"
#include "contest/log/date_text.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"
#include "platform/word_lines.hpp"

namespace contest {
namespace {

constexpr size_t kAddressLine = 45;
// The power categories, by the watts at most: QRP to 5 W, LOW to 100 W.
constexpr double kQrpWatts = 5, kLowWatts = 100;

// The columns of Cabrillo's published QSO template before the halves.
constexpr size_t kFrequencyWidth = 5, kModeWidth = 2, kDateWidth = 10, kTimeWidth = 4;
constexpr std::string_view kMissing = "-";
// About what a QSO line takes, so that the text grows once.
constexpr size_t kBytesPerLine = 100;

// A QSO line whose fields stand at their template columns; one that an
// overlong field before it pushes on starts one blank after it.
class QsoLine {
 public:
  // A new line, in the same buffer.
  void restart() {
    text_.assign(kTag);
    next_column_ = kTag.size() + 1;
  }
  void add(std::string_view value, size_t width, bool right_aligned = false) {
    const size_t column = next_column_;
    next_column_ += width + 1;
    text_.resize(std::max(column, text_.size() + 1), ' ');
    if (right_aligned && value.size() < width) text_.append(width - value.size(), ' ');
    text_.append(value.empty() ? kMissing : value);
  }
  const std::string& text() const { return text_; }

 private:
  static constexpr std::string_view kTag = "QSO:";
  std::string text_{kTag};
  size_t next_column_ = kTag.size() + 1;  // after "QSO: "
};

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

// A grid the lines write: a locator of four or six characters that decodes, cut to the template's.
std::string grid(std::string_view locator, bool decodes, const CabrilloTemplate& line) {
  if (!decodes || locator.size() < 4) return {};
  return std::string(locator.substr(0, line.grid_length));
}

// One side of the exchange: what the template asks for, each in its column.
void add_exchange(QsoLine& qso, const SplitReport& report, const std::string& grid_text,
                  const CabrilloTemplate& line) {
  for (const auto& column : line.exchange) {
    switch (column.field) {
      case CabrilloField::rst:
        qso.add(without_separator(report.rst, ' '), column.width);
        break;
      case CabrilloField::serial:
        qso.add(report.serial ? serial_text(*report.serial) : "", column.width);
        break;
      case CabrilloField::grid:
        qso.add(grid_text, column.width);
        break;
    }
  }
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

// The log's QSOs in time order and the categories of their bands and modes.
struct SortedQsos {
  std::vector<const ExchangeQso*> qsos;
  std::string band_category = "ALL";
  std::string mode_category = "MIXED";
};

// Counts each QSO into the file as it takes it.
SortedQsos sorted_qsos(const ExchangeLog& log, ExchangeFile& file) {
  SortedQsos sorted;
  std::set<const AmateurBand*> bands;
  std::set<std::string_view> mode_categories;
  for (const auto& qso : log.qsos) {
    sorted.qsos.push_back(&qso);
    count_qso(file, qso);
    bands.insert(qso.band);
    mode_categories.insert(qso.mode->cabrillo_category);
  }
  std::stable_sort(sorted.qsos.begin(), sorted.qsos.end(),
                   [](const ExchangeQso* a, const ExchangeQso* b) { return a->time < b->time; });
  if (bands.size() == 1 && !(*bands.begin())->cabrillo_category.empty()) {
    sorted.band_category = std::string((*bands.begin())->cabrillo_category);
  }
  if (mode_categories.size() == 1) sorted.mode_category = std::string(*mode_categories.begin());
  return sorted;
}

// The header's tags, each left out when it has no value.
void write_header(CrLfText& text, const ExchangeInput& input, std::string_view id,
                  const SortedQsos& sorted, long claimed_score) {
  const auto& station = input.station;
  const auto& answers = input.answers;
  const std::string section = platform::upper_cased(platform::ascii_text(answers.section));
  const std::string_view operator_category = cabrillo_operator_category(section);
  const auto tag = [&text](std::string_view name, std::string_view value) {
    if (!value.empty()) text.line(std::string(name) + ": " + std::string(value));
  };
  tag("START-OF-LOG", "3.0");
  tag("CONTEST", id);
  tag("CALLSIGN", station.call);
  // ARRL's contests ask every station outside the USA and Canada for it.
  if (id.starts_with("ARRL")) tag("LOCATION", "DX");
  tag("GRID-LOCATOR", station.locator);
  tag("CATEGORY-OPERATOR", operator_category);
  if (operator_category == "MULTI-OP") tag("CATEGORY-TRANSMITTER", "ONE");
  tag("CATEGORY-BAND", sorted.band_category);
  tag("CATEGORY-MODE", sorted.mode_category);
  tag("CATEGORY-POWER", power_category(platform::ascii_text(answers.power)));
  tag("CATEGORY-TIME", time_category(section));
  tag("CLAIMED-SCORE", std::to_string(claimed_score));
  tag("CLUB", platform::ascii_text(answers.club));
  tag("NAME", station.operator_name);
  for (const auto& address_line : platform::word_lines(station.address, kAddressLine)) {
    tag("ADDRESS", address_line);
  }
  tag("EMAIL", platform::ascii_text(answers.email));
  tag("OPERATORS", operator_calls(answers.operators));
  tag("CREATED-BY", program_name_and_version());
}

void write_qso_lines(CrLfText& text, const std::vector<const ExchangeQso*>& qsos,
                     const ExchangeStation& station, const CabrilloTemplate& line) {
  const std::string home_grid = grid(station.locator, true, line);
  text.reserve(qsos.size() * kBytesPerLine);
  QsoLine columns;
  for (const auto* qso : qsos) {
    columns.restart();
    columns.add(qso->band->cabrillo_frequency, kFrequencyWidth, true);
    columns.add(qso->mode->cabrillo, kModeWidth);
    columns.add(iso_date(qso->time), kDateWidth);
    columns.add(hhmm(qso->time), kTimeWidth);
    columns.add(station.call, kCabrilloCallWidth);
    add_exchange(columns, qso->sent, home_grid, line);
    columns.add(qso->call, kCabrilloCallWidth);
    add_exchange(columns, qso->received, grid(qso->locator, qso->decodes, line), line);
    text.line(columns.text());
  }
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

std::string_view cabrillo_operator_category(std::string_view typed) {
  const std::string section = platform::upper_cased(std::string(typed));
  if (section.find("CHECK") != std::string::npos) return "CHECKLOG";
  if (section.find("MULTI") != std::string::npos || section.starts_with("MO") ||
      section.starts_with("M/")) {
    return "MULTI-OP";
  }
  return "SINGLE-OP";
}

ExchangeFile cabrillo_file(const ExchangeInput& input) {
  ExchangeFile file;
  const SortedQsos sorted = sorted_qsos(input.log, file);
  const std::string id = cabrillo_contest_id(input.answers.contest);
  CrLfText text;
  write_header(text, input, id, sorted, file.claimed_score);
  write_qso_lines(text, sorted.qsos, input.station, cabrillo_template(id));
  text.line("END-OF-LOG:");
  file.text = text.take();
  return file;
}

}  // namespace contest
