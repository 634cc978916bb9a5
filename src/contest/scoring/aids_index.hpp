#pragma once

// What the operating aids know of the log, kept current with each change so
// that a look-up never reads the log: its QSOs in log order, grouped by dupe
// key, the squares and the totals, each QSO judged by the one rule of what a
// QSO is worth (contest/log/qso_worth.hpp). The log on disk stays the only
// store; this can always be built again from it.
//
// The index is flat: fixed-size entries in a few vectors, found through
// open-addressed tables of their positions, so that building it takes a
// constant time a QSO and dropping it frees a few blocks. A look-up and a
// store cost a constant time whatever the log's size, and so do the bands'
// figures, kept band by band as the QSOs start and stop counting; an insert
// or a delete in the middle moves the positions after it, as the log's file
// does, and a change that takes a band's longest QSO out of the count looks
// for the next one through the log.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/log/calls.hpp"
#include "contest/log/log_reader.hpp"
#include "contest/log/qso_record.hpp"
#include "geodesy/coordinates.hpp"

namespace contest {

struct LongestQso {
  std::string call_sign;
  int km = 0;  // contest distance
  bool operator==(const LongestQso&) const = default;
};

// The totals of the QSOs that count, as the exchange files claim them: a
// dupe and an incomplete QSO add neither points nor a square.
struct LogTotals {
  int32_t qsos = 0;               // every record of the log
  int32_t squares = 0;            // distinct four-character squares
  std::optional<int64_t> points;  // IARU points; nothing without a home point
  // Of two as long, the call sign last in order; nothing without a home point.
  std::optional<LongestQso> longest;
  bool operator==(const LogTotals&) const = default;
};

// A square and the QSOs that count in it.
struct SquareWork {
  std::string square;  // JO89
  int32_t qsos = 0;
  bool operator==(const SquareWork&) const = default;
};

// A band's longest QSO that counts.
struct Odx {
  std::string call_sign;
  std::string square;
  int km = 0;  // contest distance
  bool operator==(const Odx&) const = default;
};

// One band's share of the log, by the same rule as the totals: dupes left out,
// an incomplete QSO counted as a QSO but with neither points nor a square.
struct BandWork {
  uint16_t band = 0;                // the lowest MHz of its amateur band; off the bands the MHz
  int32_t qsos = 0;                 // QSOs of the contest that count
  std::vector<SquareWork> squares;  // in no particular order
  int64_t points = 0;
  std::optional<Odx> odx;  // of two as long, the call sign last in order; nothing without home
  // The QSOs that count in the hour and in the ten minutes up to the time of
  // the log's last QSO (of the day before too, over midnight).
  int32_t last_hour = 0, last_ten_minutes = 0;
  bool operator==(const BandWork&) const = default;
};

// Earlier QSOs with one call sign, as contest rules count it.
struct WorkedBefore {
  // The time of the QSO that counts on the same band (the first in log
  // order): the call is a dupe there.
  std::optional<double> time_on_band;
  std::vector<uint16_t> other_bands;  // the MHz of the QSO that counts on each, ascending
  bool operator==(const WorkedBefore&) const = default;
};

class AidsIndex {
 public:
  // Distances are measured from home; without it there are no points.
  explicit AidsIndex(std::optional<geo::Coordinates> home) : home_(home) {}

  // Room for a log of that many QSOs, so that building it allocates once.
  void reserve(size_t qsos);
  // The log's changes, by the position of the record: 0 to size() for an
  // insert (size() appends), 0 to size() - 1 for the others.
  void insert(int32_t at, const QsoView& qso);
  void replace(int32_t at, const QsoView& qso);
  void remove(int32_t at);
  void append(const QsoView& qso) { insert(size(), qso); }
  int32_t size() const { return static_cast<int32_t>(entries_.size()); }

  // The QSOs with this call sign other than the one at `itself` (the stored
  // QSO being corrected, if any); nothing for an empty call sign.
  WorkedBefore worked_before(std::string_view call_sign, uint16_t band_mhz,
                             std::optional<int32_t> itself) const;
  LogTotals totals() const;
  // Each band with a QSO of the contest, lowest first: the figures kept, and
  // the last hour's QSOs counted minute by minute.
  std::vector<BandWork> band_work() const;
  // The QSOs that count in a square (JO89, as the codec accepts it) on the
  // band of band_mhz; 0 for any other text.
  int32_t worked_in_square(uint16_t band_mhz, std::string_view square) const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr uint16_t kNoSquare = UINT16_MAX;
  static constexpr uint32_t kNoKey = UINT32_MAX;

  // One record, at its position in the log.
  struct Entry {
    double time = 0;         // as the log holds it
    int16_t minute = 0;      // of the day, for a QSO of the contest
    uint32_t group = kNone;  // its dupe key's; none for a record that is no QSO of the contest
    uint32_t next = kNone;   // the next QSO of its group in log order
    int32_t points = 0;
    uint16_t square = kNoSquare;  // a complete QSO's square; none for an incomplete one
    uint16_t band_mhz = 0;
    uint8_t call_length = 0;
    std::array<char, kCallCapacity> call{};  // as logged
  };
  // The QSOs of one dupe key, linked in log order; the first counts.
  struct Group {
    DupeKey key;
    uint32_t first = kNone, last = kNone;
    uint32_t next_of_call = kNone;  // the next group of the same base call
  };
  struct CallSlot {
    uint32_t group = kNone;  // the latest group of a base call
    bool empty() const { return group == kNone; }
  };
  // A square, or a square or a minute of the day on a band (the band's MHz in
  // the upper half), and the QSOs that count in it.
  struct CountSlot {
    uint32_t key = kNoKey;
    uint16_t qsos = 0;
    uint16_t place = 0;  // a square's in its band's list of squares
    bool empty() const { return key == kNoKey; }
  };
  struct CountTable {
    std::vector<CountSlot> slots;  // a power of two, at most half full
    size_t used = 0;
    // The key's QSOs changed by sign.
    CountSlot& count(uint32_t key, int sign);
    const CountSlot* find(uint32_t key) const;
    CountSlot* find(uint32_t key);
  };
  struct SquareCount {
    uint16_t square = kNoSquare;
    uint16_t qsos = 0;
  };
  // A band's figures as band_work gives them, but for the last hour's, and
  // its squares held small.
  struct Band {
    BandWork work;                     // without its squares
    std::vector<SquareCount> squares;  // each worked square, in no particular order
    bool odx_stale = false;            // its ODX stopped counting; found again after the change
  };

  void set(uint32_t at, const QsoView& qso);
  void link(uint32_t at, uint32_t group);
  void unlink(uint32_t at);
  // Moves every position from `from` on by one, up or down.
  void shift(uint32_t from, int by);
  // The QSO at `at` starts (1) or stops (-1) counting for its key.
  void count(uint32_t at, int sign);
  void count_band_square(Band& band, uint16_t square, int sign);
  // A QSO that counts, as its band's ODX if it is.
  void consider_odx(Band& band, const Entry& entry) const;
  void find_stale_odx();
  Band& band_of(uint16_t band);
  int32_t counted_before(uint16_t band, int last_minute, int minutes) const;

  uint32_t group_of(const DupeKey& key);
  uint32_t latest_group_of(std::string_view base_call) const;
  size_t call_slot(std::string_view base_call) const;
  void grow_calls(size_t calls);
  std::string_view call_of(const Entry& entry) const;

  std::optional<geo::Coordinates> home_;
  std::vector<Entry> entries_;
  std::vector<Group> groups_;
  std::vector<CallSlot> call_slots_;  // a power of two, at most half full
  CountTable squares_worked_;         // over all bands
  CountTable band_squares_worked_;    // band by band
  CountTable band_minutes_;           // the QSOs that count in each minute of the day, band by band
  std::vector<Band> bands_;           // lowest first
  size_t calls_ = 0;
  int32_t squares_ = 0;
  int64_t points_ = 0;
};

// The index of a log read from its first record to its last.
AidsIndex aids_index_of(LogReader& log, std::optional<geo::Coordinates> home);

}  // namespace contest
