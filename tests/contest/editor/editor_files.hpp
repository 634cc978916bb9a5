#pragma once

// What an editor run on the scripted machine left behind: the datagrams it
// sent, read as packets, the records of its QTHREC.REC and the entries of
// its QTHREC.QID.

#include <gtest/gtest.h>

#include <vector>

#include "contest/log/log_files.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/log/side_file.hpp"
#include "support/packet_xml.hpp"
#include "support/scripted_machine.hpp"

namespace contest {

inline std::vector<testing_support::XmlPacket> sent_packets(
    const testing_support::ScriptedMachine& machine) {
  std::vector<testing_support::XmlPacket> read;
  for (const auto& datagram : machine.network.sent()) {
    const auto packet = testing_support::read_xml_packet(datagram);
    EXPECT_TRUE(packet) << datagram;
    if (packet) read.push_back(*packet);
  }
  return read;
}

inline std::vector<QsoRecord> log_records(const testing_support::ScriptedMachine& machine) {
  return records_in(machine.read_file(kLogName));
}

inline std::vector<SideEntry> side_file_entries(const testing_support::ScriptedMachine& machine) {
  return side_entries(machine.read_file(kIdentitiesName));
}

}  // namespace contest
