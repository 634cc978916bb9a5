#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "contest/exchange/adif_file.hpp"
#include "contest/exchange/cabrillo_file.hpp"
#include "contest/exchange/edi_file.hpp"
#include "fuzz_check.hpp"

namespace {

using contest::ExchangeFile;

// 7-bit ASCII, every line ended by CR LF.
void check_text(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    FUZZ_CHECK(c < 128);
    if (c == '\r') FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
    if (c == '\n') FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
  }
  FUZZ_CHECK(text.ends_with("\r\n"));
}

std::string_view line_after(std::string_view text, size_t& at) {
  const size_t end = text.find("\r\n", at);
  const std::string_view line = text.substr(at, end - at);
  at = end + 2;
  return line;
}

// A QSO record of REG1TEST has 15 fields.
void check_edi(std::string_view text, int records) {
  // A header value may hold the section's name, but not at a line's start.
  const size_t start = text.find("\r\n[QSORecords;");
  FUZZ_CHECK(start != text.npos);
  size_t at = start + 2;
  line_after(text, at);
  for (int i = 0; i < records; ++i) {
    const std::string_view line = line_after(text, at);
    FUZZ_CHECK(std::ranges::count(line, ';') == 14);
  }
  FUZZ_CHECK(line_after(text, at).starts_with("[END;"));
}

// Each <NAME:LENGTH> is followed by exactly LENGTH characters and a blank.
void check_adif(std::string_view text) {
  for (size_t at = text.find('<'); at != text.npos; at = text.find('<', at)) {
    const size_t close = text.find('>', at);
    FUZZ_CHECK(close != text.npos);
    const std::string_view tag = text.substr(at + 1, close - at - 1);
    at = close + 1;
    const size_t colon = tag.find(':');
    if (colon == tag.npos) {
      FUZZ_CHECK(tag == "EOH" || tag == "EOR");
      continue;
    }
    size_t length = 0;
    const auto digits = tag.substr(colon + 1);
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    FUZZ_CHECK(fault == std::errc() && end == digits.data() + digits.size());
    FUZZ_CHECK(at + length < text.size() && text[at + length] == ' ');
    at += length;
  }
}

// Every Cabrillo QSO line of a file holds the same number of words, none
// of them empty at the line's end.
void check_cabrillo(std::string_view text) {
  std::optional<size_t> words;
  for (size_t at = 0; at < text.size();) {
    const std::string_view line = line_after(text, at);
    if (!line.starts_with("QSO: ")) continue;
    FUZZ_CHECK(!line.ends_with(' '));
    size_t count = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != ' ' && (i == 0 || line[i - 1] == ' ')) ++count;
    }
    if (!words) words = count;
    FUZZ_CHECK(count == *words);
  }
}

}  // namespace

// The input is log records one after another, each QSO view reading its
// bytes, and after them the remembered answers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  contest::ExchangeStation station;
  station.call = "SM0XYZ";
  station.locator = "JO99BM";
  station.home = {18.1, 59.5};
  contest::ExchangeLogBuilder builder(station, std::chrono::year(2026) / 9 / 5);
  const size_t records = size / contest::kQsoRecordSize;
  builder.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    const std::span<const uint8_t, contest::kQsoRecordSize> bytes(
        data + i * contest::kQsoRecordSize, contest::kQsoRecordSize);
    builder.add(contest::view_qso(bytes));
  }
  const contest::ExchangeLog log = builder.finish();
  const size_t answers_at = records * contest::kQsoRecordSize;
  const contest::ExportAnswers answers = contest::read_export_answers(
      {reinterpret_cast<const char*>(data) + answers_at, size - answers_at});
  FUZZ_CHECK(log.qsos.size() + static_cast<size_t>(log.left_out_count()) == records);

  const contest::ExchangeInput input{log, station, answers, contest::band_of(144)};
  const ExchangeFile edi = contest::edi_file(input);
  check_text(edi.text);
  check_edi(edi.text, static_cast<int>(log.qsos.size()) - edi.other_bands);
  const ExchangeFile cabrillo = contest::cabrillo_file(input);
  check_text(cabrillo.text);
  check_cabrillo(cabrillo.text);
  const ExchangeFile adif = contest::adif_file(input);
  check_text(adif.text);
  check_adif(adif.text);
  return 0;
}
