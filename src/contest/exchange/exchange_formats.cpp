#include "contest/exchange/exchange_formats.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "contest/exchange/adif_file.hpp"
#include "contest/exchange/cabrillo_file.hpp"
#include "contest/exchange/edi_file.hpp"

namespace contest {
namespace {

// In the order of the enumeration.
constexpr std::array<ExchangeFormatRow, 3> kFormats = {{
    {ExchangeFormat::edi, "edi", "EDI", ".EDI", edi_file},
    {ExchangeFormat::cabrillo, "cabrillo", "Cabrillo", ".CBR", cabrillo_file},
    {ExchangeFormat::adif, "adif", "ADIF", ".ADI", adif_file},
}};

}  // namespace

std::span<const ExchangeFormatRow> exchange_formats() {
  return kFormats;
}

const ExchangeFormatRow& exchange_format(ExchangeFormat format) {
  return kFormats[static_cast<size_t>(format)];
}

std::optional<ExchangeFormat> exchange_format_named(std::string_view name) {
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  for (const auto& row : kFormats) {
    if (std::ranges::equal(name, row.name, same)) return row.format;
  }
  return std::nullopt;
}

std::string_view exchange_format_name(ExchangeFormat format) {
  return exchange_format(format).name;
}

std::string exchange_format_list(const FormatList& list) {
  std::string text;
  for (size_t i = 0; i < kFormats.size(); ++i) {
    if (i > 0) text += i + 1 == kFormats.size() ? list.last : list.between;
    text += list.words ? kFormats[i].word : kFormats[i].name;
    text += list.after;
  }
  return text;
}

}  // namespace contest
