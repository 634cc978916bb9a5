#include "contest/station_log/station_serials.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "contest/log/amateur_bands.hpp"
#include "contest/log/modes.hpp"
#include "contest/log/report_fields.hpp"
#include "contest/station_log/station_names.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr std::string_view kClaimVersion = "ZSER1 ";
constexpr std::string_view kHoldVersion = "ZBAND1 ";
constexpr std::string_view kFree = "-";

}  // namespace

int serial_band(int band_mhz) {
  const AmateurBand* band = band_of(band_mhz);
  return band != nullptr ? band->lowest_mhz : band_mhz;
}

std::optional<SentSerial> sent_serial(const StationEntry& entry) {
  if (entry.deleted) return std::nullopt;
  const QsoView qso = view_qso(entry.bytes);
  const auto serial =
      split_report(qso.rst_sent, mode_of(platform::upper_cased(std::string(qso.mode))).report)
          .serial;
  if (!serial) return std::nullopt;
  return SentSerial{serial_band(qso.band_mhz), *serial};
}

std::optional<int> highest_serial(const StationQsos& qsos, int band_mhz) {
  std::optional<int> highest;
  for (const auto& [id, entry] : qsos.all()) {
    const auto sent = sent_serial(entry);
    if (sent && sent->band == serial_band(band_mhz)) {
      highest = std::max(highest.value_or(sent->serial), sent->serial);
    }
  }
  return highest;
}

SerialChoice next_serial(std::optional<int> claimed_here, std::optional<int> last_claimed,
                         int known_next) {
  if (claimed_here) return {*claimed_here, true};
  return {std::max(known_next, last_claimed.value_or(0) + 1), false};
}

std::string claim_line(const SerialClaim& claim) {
  return std::string(kClaimVersion) + std::to_string(claim.serial) + " " + claim.position;
}

std::optional<SerialClaim> read_claim_line(std::string_view line) {
  if (!line.starts_with(kClaimVersion)) return std::nullopt;
  line.remove_prefix(kClaimVersion.size());
  SerialClaim claim;
  const auto [end, fault] = std::from_chars(line.data(), line.data() + line.size(), claim.serial);
  if (fault != std::errc() || claim.serial < 0 || end == line.data() + line.size() || *end != ' ') {
    return std::nullopt;
  }
  claim.position = std::string(end + 1, line.data() + line.size());
  if (!is_position_name(claim.position)) return std::nullopt;
  return claim;
}

std::string hold_line(std::string_view holder) {
  return std::string(kHoldVersion) + std::string(holder.empty() ? kFree : holder);
}

std::optional<std::string> read_hold_line(std::string_view line) {
  if (!line.starts_with(kHoldVersion)) return std::nullopt;
  line.remove_prefix(kHoldVersion.size());
  if (line == kFree) return std::string();
  if (!is_position_name(line)) return std::nullopt;
  return std::string(line);
}

}  // namespace contest
