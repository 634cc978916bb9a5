#include "contest/editor/log_suggestions.hpp"

#include <algorithm>
#include <cstdio>

#include "contest/history/history_entry.hpp"
#include "contest/history/partial_calls.hpp"
#include "contest/log/amateur_bands.hpp"
#include "contest/log/calls.hpp"
#include "contest/log/modes.hpp"
#include "contest/log/report_fields.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr size_t kReportField = 6;

ReportShape report_shape(std::string_view logged_mode) {
  return mode_of(platform::upper_cased(std::string(logged_mode))).report;
}

}  // namespace

std::optional<std::string> sent_report_suggestion(std::string_view mode,
                                                  std::optional<int> next_serial) {
  std::string report(usual_report(report_shape(mode)));
  if (report.empty()) return std::nullopt;
  if (next_serial) report += serial_text(*next_serial);
  if (report.size() > kReportField) return std::nullopt;
  return report;
}

std::string time_suggestion(std::chrono::sys_seconds now) {
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::hh_mm_ss clock(now - day);
  char text[8];
  std::snprintf(text, sizeof text, "%02d.%02d", static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()));
  return text;
}

bool offers_first_serial(LogVariant variant) {
  return !variant.notes && variant.band_class > 1;
}

int LogSuggestions::band_key(uint16_t band_mhz) {
  const AmateurBand* band = band_of(band_mhz);
  return band ? band->lowest_mhz : band_mhz;
}

void LogSuggestions::add(const QsoView& qso) {
  if (const auto serial = split_report(qso.rst_sent, report_shape(qso.mode)).serial) {
    serials_[band_key(qso.band_mhz)].insert(*serial);
    ++serial_count_;
  }
  const std::string call = platform::upper_cased(std::string(qso.call_sign));
  if (call.empty()) return;
  worked_[call].insert(qso.band_mhz);
  calls_.add(call);
  if (const auto locator = history_locator(qso.locator)) {
    sightings_[std::string(base_call(call))].push_back({call, *locator, next_order_++});
  }
}

void LogSuggestions::remove(const QsoView& qso) {
  if (const auto serial = split_report(qso.rst_sent, report_shape(qso.mode)).serial) {
    auto& band = serials_[band_key(qso.band_mhz)];
    if (const auto found = band.find(*serial); found != band.end()) {
      band.erase(found);
      --serial_count_;
    }
  }
  const std::string call = platform::upper_cased(std::string(qso.call_sign));
  if (const auto worked = worked_.find(call); worked != worked_.end()) {
    if (const auto band = worked->second.find(qso.band_mhz); band != worked->second.end()) {
      worked->second.erase(band);
    }
    if (worked->second.empty()) worked_.erase(worked);
    calls_.remove(call);
  }
  const auto locator = history_locator(qso.locator);
  const auto sightings = sightings_.find(std::string(base_call(call)));
  if (!locator || sightings == sightings_.end()) return;
  auto& list = sightings->second;
  const auto found = std::find_if(list.rbegin(), list.rend(), [&](const Sighting& s) {
    return s.call == call && s.locator == *locator;
  });
  if (found != list.rend()) list.erase(std::next(found).base());
}

std::optional<int> LogSuggestions::next_serial(uint16_t band_mhz) const {
  if (serial_count_ == 0 && !(first_serial_ && worked_.empty())) return std::nullopt;
  const auto band = serials_.find(band_key(band_mhz));
  if (band == serials_.end() || band->second.empty()) return 1;
  return *band->second.rbegin() + 1;
}

KnownLocators LogSuggestions::known_locators(std::string_view call,
                                             std::chrono::year_month_day today) const {
  const auto found =
      sightings_.find(std::string(base_call(platform::upper_cased(std::string(call)))));
  if (found == sightings_.end()) return {};
  std::vector<LocatorSighting> sightings;
  for (const auto& s : found->second) sightings.push_back({s.call, s.locator, today, s.order});
  return contest::known_locators(platform::upper_cased(std::string(call)), sightings, today);
}

std::vector<WorkedCall> LogSuggestions::partial(std::string_view typed, size_t limit) const {
  std::vector<WorkedCall> found;
  for (const auto call : calls_.matches(typed, limit)) found.push_back({call, bands_of(call)});
  return found;
}

std::vector<uint16_t> LogSuggestions::bands_of(std::string_view call) const {
  const auto found = worked_.find(call);
  if (found == worked_.end()) return {};
  std::vector<uint16_t> bands(found->second.begin(), found->second.end());
  bands.erase(std::unique(bands.begin(), bands.end()), bands.end());
  return bands;
}

}  // namespace contest
