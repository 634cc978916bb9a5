#pragma once

// One QSO of ADIF or ADX as the history reads it, the fields by ADIF's names.

#include <cstddef>
#include <string>
#include <string_view>

#include "contest/history/history_import.hpp"

namespace contest {

struct AdifRecord {
  size_t line = 1;  // where it begins
  std::string call, grid, date, band, frequency;
};

// Keeps the field of that name (in capitals) when the history reads it.
void take_adif_field(AdifRecord& record, std::string_view name, std::string_view value);

// What the record teaches: an entry, a QSO without a locator, or a named
// fault. The date is QSO_DATE, eight digits; QSO_DATE_OFF never dates it.
void learn_adif_record(const AdifRecord& record, ImportedFile& file);

}  // namespace contest
