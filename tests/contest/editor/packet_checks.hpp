#pragma once

// A packet of the network against the record of QTHREC.REC and its entry of
// QTHREC.QID, field by field.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "contest/log/qso_record.hpp"
#include "contest/log/side_file.hpp"
#include "support/packet_xml.hpp"

namespace contest {

// The date of a time of day that puts it nearest the moment it was stored,
// and the time, as the packets write them.
inline std::string packet_timestamp(int64_t stored_at, double time_gmt) {
  const long hundredths = std::lround(time_gmt * 100);
  const int64_t seconds_of_day = (hundredths / 100 * 60 + hundredths % 100) * 60;
  const int64_t day = stored_at / 86400 - (stored_at % 86400 < 0 ? 1 : 0);
  int64_t best = 0;
  for (int64_t d = day - 1; d <= day + 1; ++d) {
    const int64_t at = d * 86400 + seconds_of_day;
    if (best == 0 || std::llabs(at - stored_at) < std::llabs(best - stored_at)) best = at;
  }
  const auto t = static_cast<std::time_t>(best);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// The elements the record and the entry give; `more` names others with their texts.
inline void expect_packet_of(const testing_support::XmlPacket& packet, const QsoRecord& record,
                             const SideEntry& entry, const std::string& station_call,
                             const std::string& contest,
                             const std::map<std::string, std::string>& more = {}) {
  EXPECT_EQ(packet["ID"], entry.id);
  EXPECT_EQ(packet["call"], record.call_sign);
  EXPECT_EQ(packet["band"], std::to_string(record.band_mhz));
  EXPECT_EQ(packet["mode"], record.mode);
  EXPECT_EQ(packet["gridsquare"], record.locator);
  EXPECT_EQ(packet["comment"], record.notes);
  EXPECT_EQ(packet["timestamp"], packet_timestamp(entry.stored_at, record.time_gmt));
  EXPECT_EQ(packet["mycall"], station_call);
  EXPECT_EQ(packet["contestname"], contest);
  for (const auto& [name, value] : more) EXPECT_EQ(packet[name], value) << name;
  if (entry.frequency != 0) {
    EXPECT_EQ(packet["rxfreq"], std::to_string(entry.frequency / 10));
  } else {
    EXPECT_EQ(packet["rxfreq"], std::nullopt);
  }
}

}  // namespace contest
