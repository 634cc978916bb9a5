#include "contest/broadcast/broadcast_packets.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/packet_xml.hpp"

namespace contest {
namespace {

using namespace std::chrono;
using testing_support::read_xml_packet;

QsoIdentity identity_with(std::optional<int64_t> frequency_hz) {
  QsoIdentity identity;
  for (size_t b = 0; b < identity.id.size(); ++b) identity.id[b] = static_cast<uint8_t>(0xA0 + b);
  identity.frequency_hz = frequency_hz;
  return identity;
}

constexpr std::string_view kId = "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf";
const QsoTime kTime = sys_days(2026y / 9 / 5) + hours(23) + minutes(58);

TEST(BroadcastPackets, ContactInfoHasThePublishedElementsInOrderAndItsTextsEscaped) {
  // Code page 437: "ä" is 0x84.
  const QsoRecord record{144, "SM5A&B", 23.58, "59001 ", "57 012", "jo89XX", "SSB", "Tom <\x84>"};
  const QsoIdentity identity = identity_with(144'300'120);
  const auto packet = read_xml_packet(
      contact_info_packet({record, identity, kTime}, {"sm6\x84x", "NAC \"144\" & 'co'"}));
  ASSERT_TRUE(packet);
  EXPECT_EQ(packet->root, "contactinfo");
  EXPECT_EQ(packet->names(),
            (std::vector<std::string>{"app", "contestname", "timestamp", "mycall", "band", "rxfreq",
                                      "txfreq", "mode", "call", "snt", "sntnr", "rcv", "rcvnr",
                                      "gridsquare", "comment", "IsOriginal", "ID", "oldtimestamp",
                                      "oldcall"}));
  EXPECT_EQ((*packet)["app"], "ZEPRAN");
  EXPECT_EQ((*packet)["contestname"], "NAC \"144\" & 'co'");
  EXPECT_EQ((*packet)["timestamp"], "2026-09-05 23:58:00");
  // Only a to z are capitals: call signs are upper-cased as the editor does it.
  EXPECT_EQ((*packet)["mycall"], "SM6äX");
  EXPECT_EQ((*packet)["band"], "144");
  // Units of 10 Hz.
  EXPECT_EQ((*packet)["rxfreq"], "14430012");
  EXPECT_EQ((*packet)["txfreq"], "14430012");
  EXPECT_EQ((*packet)["mode"], "SSB");
  EXPECT_EQ((*packet)["call"], "SM5A&B");
  EXPECT_EQ((*packet)["snt"], "59");
  EXPECT_EQ((*packet)["sntnr"], "1");
  EXPECT_EQ((*packet)["rcv"], "57");
  EXPECT_EQ((*packet)["rcvnr"], "12");
  EXPECT_EQ((*packet)["gridsquare"], "jo89XX");
  EXPECT_EQ((*packet)["comment"], "Tom <ä>");
  EXPECT_EQ((*packet)["IsOriginal"], "True");
  EXPECT_EQ((*packet)["ID"], kId);
  EXPECT_EQ((*packet)["oldtimestamp"], "2026-09-05 23:58:00");
  EXPECT_EQ((*packet)["oldcall"], "SM5A&B");
}

TEST(BroadcastPackets, WithoutTheRigsFrequencyThereIsNone) {
  const QsoRecord record{3, "OH2XY", 9.05, "599   ", "", "", "CW", ""};
  const QsoIdentity identity = identity_with(std::nullopt);
  const auto packet =
      read_xml_packet(contact_info_packet({record, identity, kTime}, {"SM6XYZ", ""}));
  ASSERT_TRUE(packet);
  EXPECT_EQ((*packet)["rxfreq"], std::nullopt);
  EXPECT_EQ((*packet)["txfreq"], std::nullopt);
  EXPECT_EQ((*packet)["band"], "3.5");
  EXPECT_EQ((*packet)["snt"], "599");
  EXPECT_EQ((*packet)["sntnr"], "0");
  EXPECT_EQ((*packet)["rcv"], "");
  EXPECT_EQ((*packet)["rcvnr"], "0");
  EXPECT_EQ((*packet)["contestname"], "");
}

TEST(BroadcastPackets, BandsAsThePacketsNameThem) {
  const struct {
    int mhz;
    const char* band;
  } cases[] = {{1, "1.8"}, {2, "1.8"},   {3, "3.5"},   {4, "3.5"},   {7, "7"},       {14, "14"},
               {50, "50"}, {144, "144"}, {145, "145"}, {432, "432"}, {1296, "1296"}, {6, "6"}};
  for (const auto& c : cases) EXPECT_EQ(packet_band(c.mhz), c.band) << c.mhz;
}

TEST(BroadcastPackets, AReplaceNamesTheQsoBeforeAndADeleteItsIdentity) {
  const QsoRecord before{144, "OH2XY", 12.35, "599   ", "579   ", "KP20LE", "CW", ""};
  const QsoRecord after{144, "OH2XY/P", 12.36, "599   ", "579   ", "KP20LE", "CW", ""};
  const QsoIdentity identity = identity_with(std::nullopt);
  const QsoTime then = sys_days(2026y / 9 / 5) + hours(12) + minutes(35);
  const auto replace = read_xml_packet(contact_replace_packet(
      {after, identity, then + minutes(1)}, {before, identity, then}, {"SM6XYZ", "NAC"}));
  ASSERT_TRUE(replace);
  EXPECT_EQ(replace->root, "contactreplace");
  EXPECT_EQ((*replace)["call"], "OH2XY/P");
  EXPECT_EQ((*replace)["timestamp"], "2026-09-05 12:36:00");
  EXPECT_EQ((*replace)["oldcall"], "OH2XY");
  EXPECT_EQ((*replace)["oldtimestamp"], "2026-09-05 12:35:00");
  EXPECT_EQ((*replace)["ID"], kId);

  const auto deleted =
      read_xml_packet(contact_delete_packet({before, identity, then}, {"SM6XYZ", "NAC"}));
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->root, "contactdelete");
  EXPECT_EQ(deleted->names(),
            (std::vector<std::string>{"app", "timestamp", "mycall", "band", "call", "ID"}));
  EXPECT_EQ((*deleted)["timestamp"], "2026-09-05 12:35:00");
  EXPECT_EQ((*deleted)["call"], "OH2XY");
  EXPECT_EQ((*deleted)["ID"], kId);
}

TEST(BroadcastPackets, RadioInfoHasTheRigsFrequencyInTensOfHertzAndItsMode) {
  const auto packet = read_xml_packet(radio_info_packet({432'100'000, "PKTUSB"}, {"sm6xyz", ""}));
  ASSERT_TRUE(packet);
  EXPECT_EQ(packet->root, "RadioInfo");
  EXPECT_EQ(packet->names(),
            (std::vector<std::string>{"app", "RadioNr", "Freq", "TXFreq", "Mode", "OpCall",
                                      "IsConnected", "ActiveRadioNr", "FocusRadioNr"}));
  EXPECT_EQ((*packet)["Freq"], "43210000");
  EXPECT_EQ((*packet)["TXFreq"], "43210000");
  EXPECT_EQ((*packet)["Mode"], "PKTUSB");
  EXPECT_EQ((*packet)["OpCall"], "SM6XYZ");
}

TEST(BroadcastPackets, FrequenciesAreRoundedToTheirTensOfHertz) {
  const struct {
    int64_t hertz;
    const char* tens;
  } cases[] = {{144'300'126, "14430013"},
               {144'300'124, "14430012"},
               {432'100'005, "43210001"},
               {10'368'100'009, "1036810001"}};
  for (const auto& c : cases) {
    const auto info = read_xml_packet(contact_info_packet(
        {{144, "SM5ABC", 12.0, "59", "59", "JO89", "SSB", ""}, identity_with(c.hertz), kTime},
        {"sm6xyz", ""}));
    ASSERT_TRUE(info);
    EXPECT_EQ((*info)["rxfreq"], c.tens) << c.hertz;
    const auto radio =
        read_xml_packet(radio_info_packet({static_cast<double>(c.hertz), "USB"}, {"sm6xyz", ""}));
    ASSERT_TRUE(radio);
    EXPECT_EQ((*radio)["Freq"], c.tens) << c.hertz;
  }
}

}  // namespace
}  // namespace contest
