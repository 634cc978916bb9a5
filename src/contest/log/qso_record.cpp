#include "contest/log/qso_record.hpp"

#include <algorithm>

#include "contest/log/real6.hpp"

namespace contest {
namespace {

constexpr std::size_t kBandOffset = 0;
constexpr std::size_t kTimeOffset = 13;

// The counted strings: a length byte at the offset, then the capacity.
struct TextField {
  std::size_t offset;
  std::size_t capacity;
  std::string QsoRecord::*member;
  std::string_view QsoView::*view;
};

constexpr TextField kTextFields[] = {
    {2, kCallCapacity, &QsoRecord::call_sign, &QsoView::call_sign},
    {19, 7, &QsoRecord::rst_sent, &QsoView::rst_sent},
    {27, 7, &QsoRecord::rst_received, &QsoView::rst_received},
    {35, kLocatorCapacity, &QsoRecord::locator, &QsoView::locator},
    {43, kModeCapacity, &QsoRecord::mode, &QsoView::mode},
    {49, kNotesCapacity, &QsoRecord::notes, &QsoView::notes},
};

}  // namespace

QsoBytes encode_qso(const QsoRecord& record) {
  QsoBytes bytes{};
  bytes[kBandOffset] = static_cast<uint8_t>(record.band_mhz);
  bytes[kBandOffset + 1] = static_cast<uint8_t>(record.band_mhz >> 8);
  const Real6 time = real6_from_double(record.time_gmt);
  std::copy(time.begin(), time.end(), bytes.begin() + kTimeOffset);
  for (const auto& field : kTextFields) {
    const std::string& text = record.*field.member;
    const std::size_t length = std::min(text.size(), field.capacity);
    bytes[field.offset] = static_cast<uint8_t>(length);
    std::copy_n(text.begin(), length, bytes.begin() + field.offset + 1);
  }
  return bytes;
}

QsoView view_qso(std::span<const uint8_t, kQsoRecordSize> bytes) {
  QsoView view;
  view.band_mhz = static_cast<uint16_t>(bytes[kBandOffset] | (bytes[kBandOffset + 1] << 8));
  Real6 time{};
  std::copy_n(bytes.begin() + kTimeOffset, time.size(), time.begin());
  view.time_gmt = real6_to_double(time);
  for (const auto& field : kTextFields) {
    const std::size_t length = std::min<std::size_t>(bytes[field.offset], field.capacity);
    view.*field.view = {reinterpret_cast<const char*>(bytes.data() + field.offset + 1), length};
  }
  return view;
}

QsoRecord decode_qso(std::span<const uint8_t, kQsoRecordSize> bytes) {
  const QsoView view = view_qso(bytes);
  QsoRecord record;
  record.band_mhz = view.band_mhz;
  record.time_gmt = view.time_gmt;
  for (const auto& field : kTextFields) record.*field.member = view.*field.view;
  return record;
}

}  // namespace contest
