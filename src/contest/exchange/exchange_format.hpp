#pragma once

#include <optional>
#include <string_view>

namespace contest {

// The files a log is exported as, for contest managers and logbooks.
enum class ExchangeFormat { edi, cabrillo, adif };

// "edi", "cabrillo" or "adif", in any case of letters.
std::optional<ExchangeFormat> exchange_format_named(std::string_view name);
std::string_view exchange_format_name(ExchangeFormat format);  // EDI, Cabrillo, ADIF

}  // namespace contest
