#pragma once

// The names of the station's key-value bucket and of its keys. NATS allows
// A-Z a-z 0-9 _ - / = and the dot in a key, and A-Z a-z 0-9 _ - in a bucket's
// name; the names here keep to A-Z 0-9 _ and the dot.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "contest/log/qso_identities.hpp"

namespace contest {

// ZEPRAN_<CALL>_<YYYYMMDD>_<CONTEST>: the call and the contest's name in
// capitals, every other character of theirs an underscore.
std::string bucket_name(std::string_view call, std::chrono::year_month_day first_date,
                        std::string_view contest);

inline constexpr std::string_view kQsoKeyPrefix = "q.";
inline constexpr std::string_view kEpochKey = "meta.epoch";
inline constexpr std::string_view kPositionKeyPrefix = "pos.";

// q.<id in 32 hex digits>, one per QSO.
std::string qso_key(const QsoId& id);
// The id of a QSO's key; nothing for any other key.
std::optional<QsoId> id_of_key(std::string_view key);
// 32 hex digits, as id_text writes them.
std::optional<QsoId> read_id_text(std::string_view text);
// Two lower-case hex digits a byte.
std::string hex_text(std::span<const uint8_t> bytes);
// Two lower-case hex digits a byte, filling the bytes exactly; false for any other text.
bool read_hex(std::string_view text, std::span<uint8_t> bytes);

// Which position holds the band's transmitter.
std::string band_key(int band_mhz);
// The last serial sent on the band.
std::string serial_key(int band_mhz);
// A position's presence.
std::string position_key(std::string_view position);

// A position's name: 1 to 8 capital letters and digits (A, B, RUN2).
inline constexpr size_t kPositionNameCapacity = 8;
bool is_position_name(std::string_view name);

}  // namespace contest
