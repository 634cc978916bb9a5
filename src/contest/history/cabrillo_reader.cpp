#include "contest/history/history_import.hpp"
#include "contest/log/cabrillo_templates.hpp"
#include "contest/log/qso_dates.hpp"
#include "platform/letter_case.hpp"
#include "platform/trimmed_text.hpp"

namespace contest {
namespace {

// The words of a QSO line after "QSO:": freq mo date time, the sent half,
// the received half, and the transmitter's number of a multi-transmitter log.
constexpr size_t kFrequency = 0, kDate = 2;
constexpr size_t kDateCharacters = 10;  // yyyy-mm-dd
constexpr std::string_view kQsoTag = "QSO:", kContestTag = "CONTEST:";

// The received half of a QSO line: its call and the exchange after it.
struct ReceivedHalf {
  std::string_view call;
  std::span<const std::string_view> exchange;
  bool by_template = false;  // the line holds the template's fields
};

// The contest's template places the halves when the line holds its fields;
// else the halves are taken to be alike, as every template has them.
ReceivedHalf received_half(std::span<const std::string_view> words, const CabrilloTemplate& form) {
  const size_t after_time = words.size() - kCabrilloLeadingFields;
  const size_t template_half = 1 + form.exchange.size();
  const bool by_template = after_time == 2 * template_half || after_time == 2 * template_half + 1;
  const size_t half = by_template ? template_half : after_time / 2;
  const size_t call = kCabrilloLeadingFields + half;
  return {words[call], words.subspan(call + 1, half - 1), by_template};
}

// The received grid: at the template's place, else any locator of the half.
std::optional<std::string> received_grid(const ReceivedHalf& half, const CabrilloTemplate& form) {
  if (half.by_template) {
    const size_t at = form.position_of(CabrilloField::grid);
    return at < half.exchange.size() ? history_locator(half.exchange[at]) : std::nullopt;
  }
  for (const auto word : half.exchange) {
    if (const auto locator = history_locator(word)) return locator;
  }
  return std::nullopt;
}

void read_qso(size_t number, std::span<const std::string_view> words, const CabrilloTemplate& form,
              ImportedFile& file) {
  // The leading fields and two calls at least.
  if (words.size() < kCabrilloLeadingFields + 2) {
    file.unread.push_back({number, "fewer fields than a QSO line holds"});
    return;
  }
  const auto date = words[kDate].size() == kDateCharacters ? read_date(words[kDate]) : std::nullopt;
  if (!date) {
    file.unread.push_back({number, "no date"});
    return;
  }
  const ReceivedHalf half = received_half(words, form);
  const auto call = history_call(half.call);
  if (!call) {
    file.unread.push_back({number, "no call"});
    return;
  }
  const auto locator = received_grid(half, form);
  if (!locator) {
    ++file.without_locator;
    return;
  }
  file.entries.push_back({*call, *locator, *date, history_band_named(words[kFrequency])});
}

}  // namespace

ImportedFile read_cabrillo_calls(std::string_view text) {
  ImportedFile file;
  file.source = HistorySource::cabrillo;
  const CabrilloTemplate* form = &cabrillo_template("");
  for_each_line_within(text, file, [&](size_t number, std::string_view line) {
    line = platform::trimmed(line);
    const std::string tag = platform::upper_cased(std::string(line.substr(0, kContestTag.size())));
    if (tag == kContestTag) {
      form = &cabrillo_template(
          platform::upper_cased(std::string(platform::trimmed(line.substr(kContestTag.size())))));
    } else if (tag.starts_with(kQsoTag)) {
      read_qso(number, split_line(line.substr(kQsoTag.size()), " \t", false), *form, file);
    }
  });
  return file;
}

}  // namespace contest
