#include "contest/station_log/station_names.hpp"

#include <algorithm>
#include <cstdio>

namespace contest {
namespace {

std::string name_part(std::string_view text) {
  std::string part;
  for (const char c : text) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    const bool kept = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
    part += kept ? upper : '_';
  }
  return part;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string bucket_name(std::string_view call, std::chrono::year_month_day first_date,
                        std::string_view contest) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02u%02u", static_cast<int>(first_date.year()),
                static_cast<unsigned>(first_date.month()), static_cast<unsigned>(first_date.day()));
  return "ZEPRAN_" + name_part(call) + "_" + date + "_" + name_part(contest);
}

std::string qso_key(const QsoId& id) {
  return std::string(kQsoKeyPrefix) + id_text(id);
}

std::string hex_text(std::span<const uint8_t> bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xf];
  }
  return text;
}

bool read_hex(std::string_view text, std::span<uint8_t> bytes) {
  if (text.size() != 2 * bytes.size()) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int high = hex_digit(text[2 * i]);
    const int low = hex_digit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

std::optional<QsoId> read_id_text(std::string_view text) {
  QsoId id{};
  if (!read_hex(text, id)) return std::nullopt;
  return id;
}

std::optional<QsoId> id_of_key(std::string_view key) {
  if (!key.starts_with(kQsoKeyPrefix)) return std::nullopt;
  return read_id_text(key.substr(kQsoKeyPrefix.size()));
}

std::string band_key(int band_mhz) {
  return "band." + std::to_string(band_mhz);
}
std::string serial_key(int band_mhz) {
  return "serial." + std::to_string(band_mhz);
}
std::string position_key(std::string_view position) {
  return std::string(kPositionKeyPrefix) + std::string(position);
}

bool is_position_name(std::string_view name) {
  return !name.empty() && name.size() <= kPositionNameCapacity &&
         std::ranges::all_of(
             name, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

}  // namespace contest
