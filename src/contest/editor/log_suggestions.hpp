#pragma once

// What the log itself suggests for a new QSO, kept current with each change
// of the log: the next serial sent on each amateur band, the locator known
// for a call. The log on disk stays the only store; this is built again from
// it. (The calls worked, for the partial-call check, are WorkedCalls'.)

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/history/known_locators.hpp"
#include "contest/log/log_reader.hpp"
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

// Whether the first QSO of a log is offered serial 001: the class tests above
// HF send serials from the start; HF and free-format logs (those with the
// notes row) wait for the first serial typed.
bool offers_first_serial(LogVariant variant);

// Flat: fixed-size rows in sorted vectors, so that loading a log sorts once
// and dropping it frees a few blocks; a change moves the rows after it.
class LogSuggestions {
 public:
  explicit LogSuggestions(bool first_serial = false) : first_serial_(first_serial) {}

  // The log's records, read afresh.
  void load(LogReader& log);
  void add(const QsoView& qso);
  // qso must be one that was added (the record as it stands in the log).
  void remove(const QsoView& qso);

  // The next serial on the amateur band of band_mhz: the highest sent there
  // plus one, 1 on a band without one; nothing while the log sends none,
  // unless the first serial is offered and no QSO with a call is logged.
  std::optional<int> next_serial(uint16_t band_mhz) const;
  // The locators this log knows for the call's base call, as the history's rule ranks them.
  KnownLocators known_locators(std::string_view call, std::chrono::year_month_day today) const;

 private:
  using Text = std::array<char, kCallCapacity>;
  struct Serial {
    int32_t band = 0;  // the lowest MHz of its amateur band
    int32_t serial = 0;
    auto key() const { return std::pair(band, serial); }
  };
  struct Sighting {
    Text call{};
    std::array<char, 6> locator{};
    uint8_t call_length = 0, locator_length = 0;
    uint8_t base_from = 0, base_length = 0;  // the base call within the call
    int32_t order = 0;
    std::string_view base_text() const { return call_text().substr(base_from, base_length); }
    std::string_view call_text() const { return {call.data(), call_length}; }
    std::string_view locator_text() const { return {locator.data(), locator_length}; }
  };

  static std::optional<Serial> serial_of(const QsoView& qso);
  std::optional<Sighting> sighting_of(const QsoView& qso);

  bool first_serial_;
  std::vector<Serial> serials_;      // sorted by band and serial
  std::vector<Sighting> sightings_;  // sorted by base call, then order
  size_t with_call_ = 0;             // QSOs that have a call
  int32_t next_order_ = 0;
};

}  // namespace contest
