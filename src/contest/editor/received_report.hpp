#pragma once

// What the received report field of a new QSO stores while suggestions are
// on: the mode's usual report stands in it until something is typed, and in
// a log that sends serials a short number typed there is the serial received
// after that usual report.

#include <string>
#include <string_view>

namespace contest {

// The text the field takes for `typed` (not yet filled to the field's six
// characters). Nothing typed gives the usual report of the mode (none for a
// mode whose report is measured); with `serials`, one to three digits give
// the usual report and the serial in three digits (12 on SSB gives 59012, 7
// on CW 599007, and 59 is serial 59: the usual report alone is Enter on an
// empty field); anything else is kept as typed, its letters in capitals.
std::string received_report(std::string_view typed, std::string_view mode, bool serials);

}  // namespace contest
