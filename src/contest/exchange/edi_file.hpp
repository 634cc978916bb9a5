#pragma once

#include <string>

#include "contest/exchange/exchange_file.hpp"

namespace contest {

// The REG1TEST file of one band (input.edi_band), as IARU Region 1 contest
// managers take it: the header, [Remarks] (with the reports too long for the
// record's RST field, as typed), the QSO records in file order with
// duplicates and incomplete QSOs flagged, and [END].
ExchangeFile edi_file(const ExchangeInput& input);

// The band as an EDI file's name gives it, its usual MHz: 50, 70, 144, 432,
// 1296, 2320, 3400, 5760, 10368, 24048 or 47088.
std::string edi_band_name(const AmateurBand& band);

}  // namespace contest
