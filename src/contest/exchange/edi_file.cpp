#include "contest/exchange/edi_file.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "contest/log/date_text.hpp"
#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"

namespace contest {
namespace {

std::string field(std::string_view typed) {
  return without_separator(typed, ';');
}

std::string serial_or_empty(const SplitReport& report) {
  return report.serial ? serial_text(*report.serial) : std::string();
}

// About what a record takes, so that the text grows once.
constexpr size_t kBytesPerRecord = 56;

// REG1TEST's RST field holds three characters at most.
constexpr size_t kRstField = 3;

bool fits(const SplitReport& report) {
  return field(report.rst).size() <= kRstField;
}

std::string rst_field(const SplitReport& report) {
  return fits(report) ? field(report.rst) : std::string();
}

// A two-character locator, or one that does not decode, is no WWL.
std::string wwl(const ExchangeQso& qso) {
  return qso.decodes && qso.locator.size() >= 4 ? std::string(qso.locator) : std::string();
}

// The other operators' calls, as the two header lines hold them.
std::vector<std::string> other_operators(const std::string& operators, const std::string& call) {
  std::vector<std::string> calls;
  std::string word;
  for (const char c : operators + " ") {
    if (c == ' ' || c == ',' || c == ';') {
      if (!word.empty() && word != call) calls.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return calls;
}

std::string joined(const std::vector<std::string>& calls, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) text += (text.empty() ? "" : ";") + calls[i];
  return text;
}

// What the file says of its band's QSOs: the counts, the squares first
// worked, the longest QSO.
struct EdiScore {
  ExchangeFile file;                     // its counts so far
  std::vector<const ExchangeQso*> qsos;  // of the band, in log order
  long valid = 0;
  long squares = 0;
  std::vector<bool> new_square;  // the first valid QSO in its square
  const ExchangeQso* longest = nullptr;
  int band_mhz = 0;
};

EdiScore score_band(const ExchangeInput& input) {
  const AmateurBand& band = *input.edi_band;
  EdiScore score;
  for (const auto& qso : input.log.qsos) {
    if (qso.band == &band) {
      score.qsos.push_back(&qso);
    } else {
      ++score.file.other_bands;
    }
  }
  // A table of all the grid's squares answers at once whether one came before.
  std::vector<bool> square_seen(geo::kSquareCount);
  score.new_square.resize(score.qsos.size());
  score.band_mhz = score.qsos.empty() ? band.lowest_mhz : score.qsos.front()->band_mhz;
  for (size_t i = 0; i < score.qsos.size(); ++i) {
    const ExchangeQso* qso = score.qsos[i];
    count_qso(score.file, *qso);
    if (!qso->valid()) continue;
    ++score.valid;
    const auto index = static_cast<size_t>(geo::square_number(qso->square()));
    score.new_square[i] = !square_seen[index];
    if (score.new_square[i]) ++score.squares;
    square_seen[index] = true;
    if (score.longest == nullptr || qso->points > score.longest->points) score.longest = qso;
  }
  return score;
}

void write_header(CrLfText& text, const ExchangeInput& input, const EdiScore& score) {
  const auto& station = input.station;
  const auto& answers = input.answers;
  const auto& qsos = score.qsos;
  const std::string first_date = qsos.empty() ? "" : date_digits(qsos.front()->time);
  // The latest date is that of the latest time: its text is made once.
  const std::string last_date =
      qsos.empty() ? "" : date_digits(std::ranges::max(qsos, {}, &ExchangeQso::time)->time);
  const auto operators =
      other_operators(platform::upper_cased(platform::ascii_text(answers.operators)), station.call);
  const size_t half = (operators.size() + 1) / 2;
  const std::string claimed = std::to_string(score.file.claimed_score);
  const int band_mhz = score.band_mhz;
  const auto* longest = score.longest;

  text.line("[REG1TEST;1]");
  const auto header = [&text](std::string_view name, const std::string& value) {
    text.line(std::string(name) + "=" + value);
  };
  header("TName", platform::ascii_text(answers.contest));
  header("TDate", first_date + ";" + last_date);
  header("PCall", station.call);
  header("PWWLo", station.locator);
  header("PExch", "");
  header("PAdr1", station.address);
  header("PAdr2", "");
  header("PSect", platform::ascii_text(answers.section));
  header("PBand", std::string(input.edi_band->edi_name));
  header("PClub", platform::ascii_text(answers.club));
  header("RName", station.operator_name);
  header("RCall", station.call);
  header("RAdr1", station.address);
  header("RAdr2", "");
  header("RPoCo", "");
  header("RCity", "");
  header("RCoun", "");
  header("RPhon", "");
  header("RHBBS", platform::ascii_text(answers.email));
  header("MOpe1", joined(operators, 0, half));
  header("MOpe2", joined(operators, half, operators.size()));
  header("STXEq", station.rig_for(band_mhz));
  header("SPowe", platform::ascii_text(answers.power));
  header("SRXEq", station.rig_for(band_mhz));
  header("SAnte", station.antenna_for(band_mhz));
  header("SAntH", "");
  header("CQSOs", std::to_string(score.valid) + ";1");
  header("CQSOP", claimed);
  header("CWWLs", std::to_string(score.squares) + ";0;1");
  header("CWWLB", "0");
  header("CExcs", "0;0;1");
  header("CExcB", "0");
  header("CDXCs", "0;0;1");
  header("CDXCB", "0");
  header("CToSc", claimed);
  header("CODXC", longest == nullptr ? ""
                                     : field(longest->call) + ";" + std::string(longest->locator) +
                                           ";" + std::to_string(longest->points));
}

// A report too long for its field is kept among the remarks, as typed.
void write_remarks(CrLfText& text, const EdiScore& score) {
  text.line("[Remarks]");
  for (const auto* qso : score.qsos) {
    if (fits(qso->sent) && fits(qso->received)) continue;
    text.line(date_digits(qso->time).substr(2) + " " + hhmm(qso->time) + " " + field(qso->call) +
              ": report sent " + field(qso->sent.rst) + ", received " + field(qso->received.rst));
  }
}

void write_records(CrLfText& text, const EdiScore& score) {
  text.line("[QSORecords;" + std::to_string(score.qsos.size()) + "]");
  std::string record;  // one buffer for every record, which costs no allocation each
  for (size_t i = 0; i < score.qsos.size(); ++i) {
    const ExchangeQso* qso = score.qsos[i];
    record.clear();
    record.append(std::string_view(date_digits(qso->time)).substr(2))
        .append(";")
        .append(hhmm(qso->time))
        .append(";")
        .append(field(qso->call))
        .append(";")
        .append(std::to_string(qso->mode->edi_code))
        .append(";")
        .append(rst_field(qso->sent))
        .append(";")
        .append(serial_or_empty(qso->sent))
        .append(";")
        .append(rst_field(qso->received))
        .append(";")
        .append(serial_or_empty(qso->received))
        .append(";;")
        .append(wwl(*qso))
        .append(";")
        .append(std::to_string(qso->points))
        .append(";;")
        .append(score.new_square[i] ? "N" : "")
        .append(";;")
        .append(qso->duplicate ? "D" : "");
    text.line(record);
  }
}

}  // namespace

std::string edi_band_name(const AmateurBand& band) {
  constexpr std::array<int, 11> kUsualMhz = {50,   70,   144,   432,   1296, 2320,
                                             3400, 5760, 10368, 24048, 47088};
  for (const int mhz : kUsualMhz) {
    if (band_of(mhz) == &band) return std::to_string(mhz);
  }
  return std::to_string(band.lowest_mhz);
}

ExchangeFile edi_file(const ExchangeInput& input) {
  EdiScore score = score_band(input);
  CrLfText text;
  text.reserve(score.qsos.size() * kBytesPerRecord);
  write_header(text, input, score);
  write_remarks(text, score);
  write_records(text, score);
  text.line("[END;" + program_name_and_version() + "]");
  score.file.text = text.take();
  return std::move(score.file);
}

}  // namespace contest
