#pragma once

#include "contest/exchange/exchange_file.hpp"

namespace contest {

// The ADIF 3.1.4 file: a line of free text, the header fields and <EOH>,
// then one record per QSO in file order, each ended by <EOR>. A mode ADIF
// does not know goes into the notes and counts in unknown_modes.
ExchangeFile adif_file(const ExchangeInput& input);

}  // namespace contest
