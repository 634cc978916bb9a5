#include "contest/log/qso_record.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "contest/log/real6.hpp"

namespace contest {
namespace {

using namespace std::string_literals;

QsoBytes bytes_of(const std::string& image) {
  QsoBytes bytes{};
  std::copy_n(image.begin(), kQsoRecordSize, bytes.begin());
  return bytes;
}

std::string image_of(const QsoBytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A record laid out by hand, field by field at its offset.
const std::string kImage =
    "\x90\x00"s                  //  0 band 144
    "\006SM5ABC\0\0\0\0"s        //  2 call sign, capacity 10
    "\x84\xCD\xCC\xCC\xCC\x44"s  // 13 time 12.3
    "\006599   \0"s              // 19 RST sent, capacity 7
    "\00657    \0"s              // 27 RST received
    "\006JO99AB\0"s              // 35 locator
    "\003SSB\0\0"s               // 43 mode, capacity 5
    "\007001 \x94rn\0\0\0\0"s;   // 49 notes, capacity 11 (code page 437 ö)

QsoRecord record_of_image() {
  return {.band_mhz = 144,
          .call_sign = "SM5ABC",
          .time_gmt = real6_to_double(real6_from_double(12.3)),
          .rst_sent = "599   ",
          .rst_received = "57    ",
          .locator = "JO99AB",
          .mode = "SSB",
          .notes = "001 \x94rn"};
}

TEST(QsoRecord, LayoutIsTheFixed61Bytes) {
  ASSERT_EQ(kImage.size(), kQsoRecordSize);
  EXPECT_EQ(image_of(encode_qso(record_of_image())), kImage);
  EXPECT_EQ(decode_qso(bytes_of(kImage)), record_of_image());
}

TEST(QsoRecord, AViewReadsTheTextsWhereTheyLie) {
  const QsoBytes bytes = bytes_of(kImage);
  const QsoView view = view_qso(bytes);
  const QsoRecord record = record_of_image();
  EXPECT_EQ(view.band_mhz, record.band_mhz);
  EXPECT_EQ(view.time_gmt, record.time_gmt);
  EXPECT_EQ(view.call_sign, record.call_sign);
  EXPECT_EQ(view.rst_sent, record.rst_sent);
  EXPECT_EQ(view.rst_received, record.rst_received);
  EXPECT_EQ(view.locator, record.locator);
  EXPECT_EQ(view.mode, record.mode);
  EXPECT_EQ(view.notes, record.notes);
  EXPECT_EQ(static_cast<const void*>(view.locator.data()), bytes.data() + 36) << "not a copy";
}

TEST(QsoRecord, BandIsUnsigned16Bit) {
  const struct {
    uint16_t band;
    uint8_t low, high;
  } cases[] = {
      {2, 0x02, 0x00},     {1296, 0x10, 0x05},  {32767, 0xFF, 0x7F},
      {32768, 0x00, 0x80}, {47088, 0xF0, 0xB7}, {49999, 0x4F, 0xC3},
  };
  for (const auto& c : cases) {
    QsoRecord record;
    record.band_mhz = c.band;
    const QsoBytes bytes = encode_qso(record);
    EXPECT_EQ(bytes[0], c.low) << c.band;
    EXPECT_EQ(bytes[1], c.high) << c.band;
    EXPECT_EQ(decode_qso(bytes).band_mhz, c.band);
  }
}

TEST(QsoRecord, TextsAreHeldToTheirCapacity) {
  QsoRecord longer = record_of_image();
  longer.call_sign = "SM5ABCDEFGHIJ";
  longer.notes = "0123456789ABC";
  const QsoRecord written = decode_qso(encode_qso(longer));
  EXPECT_EQ(written.call_sign, "SM5ABCDEFG");
  EXPECT_EQ(written.notes, "0123456789A");

  // Length bytes of 255 read as the capacity; bytes past a text do not count.
  std::string image = kImage;
  for (const size_t offset : {2, 19, 27, 35, 43, 49}) image[offset] = '\xFF';
  image[42] = 'X';
  const QsoRecord read = decode_qso(bytes_of(image));
  EXPECT_EQ(read.call_sign, "SM5ABC\0\0\0\0"s);
  EXPECT_EQ(read.rst_sent, "599   \0"s);
  EXPECT_EQ(read.locator, "JO99ABX");
  EXPECT_EQ(read.mode, "SSB\0\0"s);
  EXPECT_EQ(read.notes, "001 \x94rn\0\0\0\0"s);
  std::string junk_after = kImage;
  junk_after[9] = 'Q';  // after "SM5ABC"
  EXPECT_EQ(decode_qso(bytes_of(junk_after)).call_sign, "SM5ABC");
}

TEST(QsoRecord, AnyBytesDecodeToARecordThatWritesBackAlike) {
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n = 0; n < 2000; ++n) {
    QsoBytes bytes{};
    for (auto& b : bytes) b = static_cast<uint8_t>(byte(random));
    const QsoRecord record = decode_qso(bytes);
    EXPECT_LE(record.call_sign.size(), 10u);
    EXPECT_LE(record.notes.size(), 11u);
    EXPECT_EQ(decode_qso(encode_qso(record)), record);
  }
}

}  // namespace
}  // namespace contest
