#pragma once

#include "contest/exchange/exchange_file.hpp"

namespace contest {

// The REG1TEST file of one band (input.edi_band), as IARU Region 1 contest
// managers take it: the header, [Remarks], the QSO records in file order
// with duplicates and incomplete QSOs flagged, and [END].
ExchangeFile edi_file(const ExchangeInput& input);

}  // namespace contest
