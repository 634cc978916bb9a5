#include "contest/history/adif_record.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "contest/log/qso_dates.hpp"
#include "platform/trimmed_text.hpp"

namespace contest {
namespace {

constexpr size_t kGridCharacters = 6;  // of GRIDSQUARE's 8, the sub-square is enough
constexpr size_t kDateDigits = 8;

constexpr std::array<std::pair<std::string_view, std::string AdifRecord::*>, 5> kFields = {{
    {"CALL", &AdifRecord::call},
    {"GRIDSQUARE", &AdifRecord::grid},
    {"QSO_DATE", &AdifRecord::date},
    {"BAND", &AdifRecord::band},
    {"FREQ", &AdifRecord::frequency},
}};

bool all_digits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void take_adif_field(AdifRecord& record, std::string_view name, std::string_view value) {
  for (const auto& [known, field] : kFields) {
    if (known == name) record.*field = value;
  }
}

void learn_adif_record(const AdifRecord& record, ImportedFile& file) {
  const auto call = history_call(platform::trimmed(record.call));
  const bool eight_digits = record.date.size() == kDateDigits && all_digits(record.date);
  const auto date = eight_digits ? read_date(record.date) : std::nullopt;
  if (!call || !date) {
    file.unread.push_back({record.line, call ? "no date" : "no call"});
    return;
  }
  const std::string_view grid = platform::trimmed(record.grid);
  if (grid.empty()) {
    ++file.without_locator;
    return;
  }
  const auto locator = history_locator(grid.substr(0, std::min(grid.size(), kGridCharacters)));
  if (!locator) {
    file.unread.push_back({record.line, "no locator"});
    return;
  }
  std::string band = history_band_named(record.band);
  if (band.empty() && !record.frequency.empty()) {
    band = history_band_named(std::string(platform::trimmed(record.frequency)) + " MHz");
  }
  file.entries.push_back({*call, *locator, *date, band});
}

}  // namespace contest
