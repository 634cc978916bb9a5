#include "contest/editor/log_suggestions.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "contest/history/history_entry.hpp"
#include "contest/log/amateur_bands.hpp"
#include "contest/log/calls.hpp"
#include "contest/log/modes.hpp"
#include "contest/log/report_fields.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr size_t kReportField = 6;

// The rows of a sorted vector whose key is the one given, as two iterators:
// std::ranges::equal_range's subrange does not build with clang 14 and libstdc++ 12.
template <typename Rows, typename Key, typename Projection>
auto rows_of(Rows& rows, const Key& key, Projection projection) {
  return std::pair(std::ranges::lower_bound(rows, key, {}, projection),
                   std::ranges::upper_bound(rows, key, {}, projection));
}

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

std::optional<LogSuggestions::Serial> LogSuggestions::serial_of(const QsoView& qso) {
  const auto serial = split_report(qso.rst_sent, report_shape(qso.mode)).serial;
  if (!serial) return std::nullopt;
  const AmateurBand* band = band_of(qso.band_mhz);
  return Serial{band ? band->lowest_mhz : qso.band_mhz, *serial};
}

std::optional<LogSuggestions::Sighting> LogSuggestions::sighting_of(const QsoView& qso) {
  const std::string call = platform::upper_cased(std::string(qso.call_sign));
  const auto locator = history_locator(qso.locator);
  if (call.empty() || !locator) return std::nullopt;
  Sighting sighting;
  const auto put = [](std::string_view text, auto& into, uint8_t& length) {
    length = static_cast<uint8_t>(std::min(text.size(), into.size()));
    std::copy_n(text.begin(), length, into.begin());
  };
  put(call, sighting.call, sighting.call_length);
  put(*locator, sighting.locator, sighting.locator_length);
  const std::string_view base = base_call(sighting.call_text());
  sighting.base_from = static_cast<uint8_t>(base.data() - sighting.call.data());
  sighting.base_length = static_cast<uint8_t>(base.size());
  sighting.order = next_order_++;
  return sighting;
}

void LogSuggestions::load(LogReader& log) {
  *this = LogSuggestions(first_serial_);
  serials_.reserve(static_cast<size_t>(log.record_count()));
  sightings_.reserve(static_cast<size_t>(log.record_count()));
  while (const auto qso = log.next()) {
    if (!qso->call_sign.empty()) ++with_call_;
    if (const auto serial = serial_of(*qso)) serials_.push_back(*serial);
    if (const auto sighting = sighting_of(*qso)) sightings_.push_back(*sighting);
  }
  std::ranges::sort(serials_, {}, &Serial::key);
  // In log order within each base call, as they were learned.
  std::ranges::stable_sort(sightings_, {}, &Sighting::base_text);
  serials_.shrink_to_fit();
  sightings_.shrink_to_fit();
}

void LogSuggestions::add(const QsoView& qso) {
  if (!qso.call_sign.empty()) ++with_call_;
  if (const auto serial = serial_of(qso)) {
    serials_.insert(std::ranges::upper_bound(serials_, serial->key(), {}, &Serial::key), *serial);
  }
  if (const auto sighting = sighting_of(qso)) {
    // The newest of its base call.
    sightings_.insert(
        std::ranges::upper_bound(sightings_, sighting->base_text(), {}, &Sighting::base_text),
        *sighting);
  }
}

void LogSuggestions::remove(const QsoView& qso) {
  if (!qso.call_sign.empty() && with_call_ > 0) --with_call_;
  if (const auto serial = serial_of(qso)) {
    const auto found = std::ranges::lower_bound(serials_, serial->key(), {}, &Serial::key);
    if (found != serials_.end() && found->key() == serial->key()) serials_.erase(found);
  }
  const auto sighting = sighting_of(qso);
  if (!sighting) return;
  // The latest of its call and locator goes.
  const auto [from, to] = rows_of(sightings_, sighting->base_text(), &Sighting::base_text);
  for (auto it = to; it != from; --it) {
    const Sighting& s = *std::prev(it);
    if (s.call_text() == sighting->call_text() && s.locator_text() == sighting->locator_text()) {
      sightings_.erase(std::prev(it));
      return;
    }
  }
}

std::optional<int> LogSuggestions::next_serial(uint16_t band_mhz) const {
  if (serials_.empty() && !(first_serial_ && with_call_ == 0)) return std::nullopt;
  const AmateurBand* band_found = band_of(band_mhz);
  const int32_t band = band_found ? band_found->lowest_mhz : band_mhz;
  const auto [from, to] = rows_of(serials_, band, &Serial::band);
  if (from == to) return 1;
  return std::prev(to)->serial + 1;
}

KnownLocators LogSuggestions::known_locators(std::string_view call,
                                             std::chrono::year_month_day today) const {
  const std::string upper = platform::upper_cased(std::string(call));
  const auto [from, to] = rows_of(sightings_, base_call(upper), &Sighting::base_text);
  if (from == to) return {};
  std::vector<LocatorSighting> sightings;
  for (auto it = from; it != to; ++it) {
    sightings.push_back({it->call_text(), it->locator_text(), today, it->order});
  }
  return contest::known_locators(upper, sightings, today);
}

}  // namespace contest
