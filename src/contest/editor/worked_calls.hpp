#pragma once

// The calls of the log with the bands they were worked on, for the call
// panel's partial-call check as a call is typed: the calls of the log that
// contain the typed text, those that begin with it first, each group in
// alphabetical order, each call with its bands. Kept current with each
// change of the log, and built again from it when one is loaded.
//
// Flat: one fixed-size row a QSO with a call, sorted by call and band, so
// that loading a log sorts once and dropping it frees one block. A change
// moves the rows after it (a log holds at most 32767); a check is one
// search through the rows' bytes (memmem), not a comparison row by row.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "contest/log/log_change.hpp"
#include "contest/log/qso_record.hpp"
#include "platform/files/file_system.hpp"

namespace contest {

struct WorkedCall {
  std::string_view call;
  std::vector<uint16_t> bands;  // ascending; empty for a call of the history alone
  bool operator==(const WorkedCall&) const = default;
};

class WorkedCalls : public LogListener {
 public:
  explicit WorkedCalls(platform::FileSystem& file_system) : file_system_(file_system) {}

  void log_changed(const LogChange& change) override;

  // At most `limit` calls of the log (upper case) that contain the text, in
  // the order of the partial-call check; none for a text shorter than kPartialFrom.
  std::vector<WorkedCall> partial(std::string_view text, size_t limit) const;
  // The bands a call was worked on, ascending; empty when it was not.
  std::vector<uint16_t> bands_of(std::string_view call) const;

 private:
  struct Row {
    std::array<char, kCallCapacity> call{};  // upper case
    uint8_t length = 0;
    uint16_t band_mhz = 0;
    std::string_view text() const { return {call.data(), length}; }
    auto key() const { return std::pair(text(), band_mhz); }
  };

  static bool row_of(const QsoView& qso, Row& row);
  void add(const QsoView& qso);
  void remove(const QsoView& qso);
  void load(const std::filesystem::path& log);

  platform::FileSystem& file_system_;
  std::vector<Row> rows_;  // sorted by call, then band
};

}  // namespace contest
