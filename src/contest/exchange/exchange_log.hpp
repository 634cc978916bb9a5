#pragma once

// A log as the exchange files see it: every QSO with its date, its band, its
// split reports, its distance and points on the contest sphere and its
// duplicate flag, and the QSOs left out with their reasons.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contest/log/amateur_bands.hpp"
#include "contest/log/calls.hpp"
#include "contest/log/modes.hpp"
#include "contest/log/qso_dates.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/log/qso_worth.hpp"
#include "contest/log/report_fields.hpp"
#include "geodesy/coordinates.hpp"

namespace contest {

// The station's data from ZEPRAN.CNF, in 7-bit ASCII.
struct ExchangeStation {
  std::string call;
  std::string operator_name;
  std::string address;
  std::string locator;  // six characters that decode
  geo::Coordinates home;
  std::array<std::string, 4> rigs;  // by band class 1 HF to 4 SHF
  std::array<std::string, 4> antennas;

  const std::string& rig_for(int band_mhz) const { return rigs[band_class_of(band_mhz) - 1]; }
  const std::string& antenna_for(int band_mhz) const {
    return antennas[band_class_of(band_mhz) - 1];
  }
};

// A text of a QSO kept in the QSO itself, so that a log's QSOs lie in one
// block with no string of their own. A record's text folded to 7 bits takes
// at most twice its capacity (ß is ss).
template <size_t RecordCapacity>
class QsoText {
 public:
  QsoText& operator=(std::string_view text) {
    size_ = static_cast<uint8_t>(text.copy(chars_.data(), chars_.size()));
    return *this;
  }

  std::string_view view() const { return {chars_.data(), size_}; }
  // Read as a text wherever one is wanted.
  operator std::string_view() const { return view(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::array<char, 2 * RecordCapacity> chars_{};
  uint8_t size_ = 0;
};

struct ExchangeQso {
  QsoTime time;
  const AmateurBand* band = nullptr;
  const Mode* mode = nullptr;  // what that mode is in the files
  SplitReport sent;
  SplitReport received;
  int band_mhz = 0;
  QsoText<kCallCapacity> call;        // 7-bit, upper case, without blanks
  QsoText<kModeCapacity> mode_name;   // upper case, as logged
  QsoText<kLocatorCapacity> locator;  // upper case, as logged
  QsoText<kNotesCapacity> notes;
  // What the QSO is worth (contest/log/qso_worth.hpp).
  double sphere_km = 0;  // the great circle on the contest sphere, unrounded
  long points = 0;       // its km truncated, plus 1; 0 when incomplete or a duplicate
  bool decodes = false;  // 2, 4 or 6 characters the codec accepts
  // A six-character locator that decodes: only such a QSO has a distance.
  bool complete = false;
  bool duplicate = false;  // the same base call on the same band came before

  // What counts for the score, the squares and the longest QSO.
  bool valid() const { return complete && !duplicate; }
  std::string_view square() const { return qso_square(locator, complete); }
};

enum class LeftOut { not_amateur_band, without_time, without_call };
inline constexpr size_t kLeftOutReasons = 3;

struct ExchangeLog {
  std::vector<ExchangeQso> qsos;  // file order
  std::array<int, kLeftOutReasons> left_out{};

  int left_out_count() const { return left_out[0] + left_out[1] + left_out[2]; }
};

// Takes the records in file order.
class ExchangeLogBuilder {
 public:
  ExchangeLogBuilder(const ExchangeStation& station, std::chrono::year_month_day first_date)
      : station_(station), clock_(first_date) {}

  // Room for a log of that many records, so that it grows once.
  void reserve(size_t records);
  // A record whose side file entry holds the moment it was stored is dated by
  // that moment; one without by the date rule of QsoClock.
  void add(const QsoView& record, std::optional<std::chrono::sys_seconds> stored_at = std::nullopt);
  ExchangeLog finish();

 private:
  const ExchangeStation& station_;
  QsoClock clock_;
  ExchangeLog log_;
  // Each QSO's dupe key, packed, beside its place in the log: sorted once at
  // the end rather than looked up in a set QSO by QSO.
  struct PlacedKey {
    PackedDupeKey key;
    uint32_t place = 0;
    auto operator<=>(const PlacedKey&) const = default;
  };
  std::vector<PlacedKey> keys_;
};

}  // namespace contest
