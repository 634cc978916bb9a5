#pragma once

#include <string>
#include <string_view>

#include "contest/exchange/exchange_file.hpp"

namespace contest {

// The contest as Cabrillo names it: upper case, every character other than
// A-Z, 0-9 and "-" turned into "-" (NAC 144 gives NAC-144).
std::string cabrillo_contest_id(std::string_view contest);

// The Cabrillo 3.0 log: the header tags, then the QSO lines in the order of
// their dates and times (file order on a tie), then END-OF-LOG:.
ExchangeFile cabrillo_file(const ExchangeInput& input);

}  // namespace contest
