#include "contest/history/history_entry.hpp"

#include <array>
#include <utility>

#include "contest/log/amateur_bands.hpp"
#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr std::array<std::pair<HistorySource, std::string_view>, 7> kSourceNames = {{
    {HistorySource::editor, "editor"},
    {HistorySource::log_folder, "QTHREC.REC"},
    {HistorySource::edi, "EDI"},
    {HistorySource::adif, "ADIF"},
    {HistorySource::cabrillo, "Cabrillo"},
    {HistorySource::call_list, "call list"},
    {HistorySource::call_table, "call table"},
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

std::optional<std::string> history_call(std::string_view text) {
  if (text.size() < 3 || text.size() > kLongestHistoryCall) return std::nullopt;
  const std::string call = platform::upper_cased(std::string(text));
  bool letter = false, digit = false;
  for (const char c : call) {
    letter = letter || (c >= 'A' && c <= 'Z');
    digit = digit || (c >= '0' && c <= '9');
    if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '/') return std::nullopt;
  }
  if (!letter || !digit || call.front() == '/' || call.back() == '/') return std::nullopt;
  return call;
}

std::optional<std::string> history_locator(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) return std::nullopt;
  std::string locator = platform::upper_cased(std::string(text));
  if (geo::check_locator(locator).fault != geo::LocatorFault::none) return std::nullopt;
  return locator;
}

}  // namespace contest
