#include "contest/history/history_import.hpp"
#include "contest/log/qso_dates.hpp"

namespace contest {
namespace {

// QSO: freq mode date time, then the sent call and exchange, the received
// call and exchange.
constexpr size_t kFrequency = 1, kDate = 3, kSentCall = 5;

// A report (59, 599, 59A) or a serial begins with two digits; a call never does.
bool is_received_call(std::string_view word) {
  const bool two_digits =
      word.size() >= 2 && word[0] >= '0' && word[0] <= '9' && word[1] >= '0' && word[1] <= '9';
  return !two_digits && history_call(word) && !history_locator(word);
}

}  // namespace

ImportedFile read_cabrillo_calls(std::string_view text) {
  ImportedFile file;
  file.source = HistorySource::cabrillo;
  for_each_line(text, [&](size_t number, std::string_view line) {
    if (!line.starts_with("QSO:")) return;
    const auto words = split_line(line, " \t", false);
    const auto date = words.size() > kDate ? read_date(words[kDate]) : std::nullopt;
    if (!date || words[kDate].size() != 10) {
      file.unread.push_back({number, "no date"});
      return;
    }
    size_t at = kSentCall + 1;
    while (at < words.size() && !is_received_call(words[at])) ++at;
    if (at >= words.size()) {
      file.unread.push_back({number, "no call"});
      return;
    }
    const auto call = history_call(words[at]);
    std::optional<std::string> locator;
    for (size_t i = at + 1; i < words.size() && !locator; ++i) locator = history_locator(words[i]);
    if (!locator) {
      ++file.without_locator;
      return;
    }
    file.entries.push_back({*call, *locator, *date, band_named(words[kFrequency])});
  });
  return file;
}

}  // namespace contest
