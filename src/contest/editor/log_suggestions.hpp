#pragma once

// What the log itself suggests for a new QSO, kept current with each change
// of the log: the next serial sent on each amateur band, the locator known
// for a call, and the calls worked with their bands for the partial-call
// check. The log on disk stays the only store; this is built again from it.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contest/history/known_locators.hpp"
#include "contest/history/partial_calls.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/scoring/log_variant.hpp"

namespace contest {

// The usual report of the mode, then the next serial on the band (three
// digits at least: 59001, 599012); the usual report alone while no sent
// report of the log holds a serial; nothing when report and serial would not
// fit the field's six characters.
std::optional<std::string> sent_report_suggestion(std::string_view mode,
                                                  std::optional<int> next_serial);

// The clock's time of day as the time field takes it: hh.mm.
std::string time_suggestion(std::chrono::sys_seconds now);

struct WorkedCall {
  std::string_view call;
  std::vector<uint16_t> bands;  // ascending; empty for a call of the history alone
  bool operator==(const WorkedCall&) const = default;
};

// Whether the first QSO of a log is offered serial 001: the class tests above
// HF send serials from the start; HF and free-format logs (those with the
// notes row) wait for the first serial typed.
bool offers_first_serial(LogVariant variant);

class LogSuggestions {
 public:
  explicit LogSuggestions(bool first_serial = false) : first_serial_(first_serial) {}

  void add(const QsoView& qso);
  // qso must be one that was added (the record as it stands in the log).
  void remove(const QsoView& qso);

  // The next serial on the amateur band of band_mhz: the highest sent there
  // plus one, 1 on a band without one; nothing while the log sends none,
  // unless the first serial is offered and no QSO with a call is logged.
  std::optional<int> next_serial(uint16_t band_mhz) const;
  // The locators this log knows for the call's base call, as the history's rule ranks them.
  KnownLocators known_locators(std::string_view call, std::chrono::year_month_day today) const;
  // At most `limit` calls of the log that contain the text, in the order of the partial-call check.
  std::vector<WorkedCall> partial(std::string_view text, size_t limit) const;
  // The bands a call was worked on; empty when it was not.
  std::vector<uint16_t> bands_of(std::string_view call) const;

 private:
  struct Sighting {
    std::string call;
    std::string locator;
    int64_t order;
  };

  static int band_key(uint16_t band_mhz);

  bool first_serial_;
  std::map<int, std::multiset<int>> serials_;  // by amateur band
  size_t serial_count_ = 0;
  std::unordered_map<std::string, std::vector<Sighting>> sightings_;    // by base call
  std::map<std::string, std::multiset<uint16_t>, std::less<>> worked_;  // call -> bands
  ChangingPartialCalls calls_;
  int64_t next_order_ = 0;
};

}  // namespace contest
