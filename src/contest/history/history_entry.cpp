#include "contest/history/history_entry.hpp"

#include <array>
#include <utility>

#include "contest/log/amateur_bands.hpp"
#include "contest/log/calls.hpp"
#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr std::array<std::pair<HistorySource, std::string_view>, 8> kSourceNames = {{
    {HistorySource::editor, "editor"},
    {HistorySource::log_folder, "QTHREC.REC"},
    {HistorySource::edi, "EDI"},
    {HistorySource::adif, "ADIF"},
    {HistorySource::cabrillo, "Cabrillo"},
    {HistorySource::call_list, "call list"},
    {HistorySource::call_table, "call table"},
    {HistorySource::adx, "ADX"},
}};

}  // namespace

std::string_view source_name(HistorySource source) {
  for (const auto& [known, name] : kSourceNames) {
    if (known == source) return name;
  }
  return {};
}

std::optional<HistorySource> source_named(std::string_view name) {
  for (const auto& [source, known] : kSourceNames) {
    if (known == name) return source;
  }
  return std::nullopt;
}

std::string history_band(int band_mhz) {
  if (const AmateurBand* band = band_of(band_mhz)) return std::string(band->adif_name);
  return std::to_string(band_mhz);
}

std::string history_band_named(std::string_view name) {
  if (const AmateurBand* band = band_named(name)) return std::string(band->adif_name);
  return std::string(band_above_the_log_named(name));
}

std::optional<std::string> history_call(std::string_view text) {
  if (text.size() > kLongestCall) return std::nullopt;
  std::string call = platform::upper_cased(std::string(text));
  if (!is_well_formed_call(call)) return std::nullopt;
  return call;
}

std::optional<std::string> history_locator(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) return std::nullopt;
  std::string locator = platform::upper_cased(std::string(text));
  if (geo::check_locator(locator).fault != geo::LocatorFault::none) return std::nullopt;
  return locator;
}

}  // namespace contest
