#pragma once

// The QSO lines of a Cabrillo log, contest by contest, as the published
// templates lay them out: one table for the writer and the reader.
//
// A line is "QSO:", the frequency, mode, date and time, then the sent half
// and the received half alike: a call and the contest's exchange after it,
// each field in its column and one blank between columns.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace contest {

enum class CabrilloField : uint8_t { rst, serial, grid };

struct CabrilloColumn {
  CabrilloField field;
  size_t width;
};

struct CabrilloTemplate {
  // The exchange after each half's call.
  std::span<const CabrilloColumn> exchange;
  // The characters of a grid written: 4 (FN31) or 6 (FN31PR).
  size_t grid_length;

  // The place of a field in a half's exchange; the exchange's size when it has none.
  size_t position_of(CabrilloField field) const;
};

// The columns before the halves, after "QSO:": freq, mo, date, time.
inline constexpr size_t kCabrilloLeadingFields = 4;
inline constexpr size_t kCabrilloCallWidth = 13;

// The template of a contest named as Cabrillo's CONTEST tag names it: the
// grid alone (4 characters) in ARRL-VHF-JAN, -JUN, -SEP, ARRL-UHF-AUG and
// CQ-VHF; the grid alone (6 characters) in ARRL-222 and ARRL-10-GHZ; the
// RST alone in ARRL-EME; RST, serial and grid (6) in every other contest.
const CabrilloTemplate& cabrillo_template(std::string_view contest_id);

}  // namespace contest
