#pragma once

#include <string>
#include <string_view>

#include "contest/exchange/exchange_file.hpp"

namespace contest {

// The contest as Cabrillo names it: upper case, every character other than
// A-Z, 0-9 and "-" turned into "-" (NAC 144 gives NAC-144).
std::string cabrillo_contest_id(std::string_view contest);

// CATEGORY-OPERATOR of a section as typed: CHECKLOG when it holds CHECK,
// MULTI-OP when it holds MULTI or starts with MO or M/ (MOMB, M/S), else
// SINGLE-OP; letters in either case.
std::string_view cabrillo_operator_category(std::string_view section);

// The Cabrillo 3.0 log: the header tags, then the QSO lines in the order of
// their dates and times (file order on a tie), then END-OF-LOG:. The
// contest chooses the lines' exchange once for the file, by its template
// (cabrillo_template). Every column stands on every line, "-" for a value
// the log lacks, at the published template's positions.
ExchangeFile cabrillo_file(const ExchangeInput& input);

}  // namespace contest
