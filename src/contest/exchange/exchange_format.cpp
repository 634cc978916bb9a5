#include "contest/exchange/exchange_format.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace contest {
namespace {

constexpr std::array<std::pair<std::string_view, ExchangeFormat>, 3> kNames = {{
    {"EDI", ExchangeFormat::edi},
    {"Cabrillo", ExchangeFormat::cabrillo},
    {"ADIF", ExchangeFormat::adif},
}};

}  // namespace

std::optional<ExchangeFormat> exchange_format_named(std::string_view name) {
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  for (const auto& [known, format] : kNames) {
    if (std::ranges::equal(name, known, same)) return format;
  }
  return std::nullopt;
}

std::string_view exchange_format_name(ExchangeFormat format) {
  return kNames[static_cast<size_t>(format)].first;
}

}  // namespace contest
