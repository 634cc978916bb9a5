#pragma once

// The log's events as the UDP XML packets that contest loggers send to the
// chat, map and cluster programs beside them (contactinfo, contactreplace,
// contactdelete, RadioInfo), with the published element names, in UTF-8,
// every text escaped.

#include <string>

#include "contest/log/qso_dates.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_record.hpp"
#include "platform/rig.hpp"

namespace contest {

// What every packet says of the station (code page 437, as ZEPRAN.CNF and
// ZEPRAN.EXP hold it).
struct BroadcastNames {
  std::string station_call;
  std::string contest_name;
};

// A QSO of the log with its identity and its UTC date and time.
struct LoggedQso {
  const QsoRecord& record;
  const QsoIdentity& identity;
  QsoTime time;
};

// A QSO stored: app, contestname, timestamp, mycall, band, rxfreq and txfreq
// (in 10 Hz, only when the rig gave the frequency), mode, call, snt, sntnr,
// rcv, rcvnr (the reports split as in the exchange files, 0 for no serial),
// gridsquare, comment (the notes), IsOriginal, ID, oldtimestamp, oldcall.
std::string contact_info_packet(const LoggedQso& qso, const BroadcastNames& names);
// A stored QSO corrected: the same elements, oldtimestamp and oldcall those
// of the QSO before the correction.
std::string contact_replace_packet(const LoggedQso& qso, const LoggedQso& before,
                                   const BroadcastNames& names);
// A QSO deleted: app, timestamp, mycall, band, call, ID.
std::string contact_delete_packet(const LoggedQso& qso, const BroadcastNames& names);
// The rig: app, RadioNr, Freq, TXFreq (10 Hz), Mode (as Hamlib names it),
// OpCall, IsConnected, ActiveRadioNr, FocusRadioNr.
std::string radio_info_packet(const platform::RigReading& reading, const BroadcastNames& names);

// The band as these packets name it: 1.8 and 3.5 for the log's 1 to 4 MHz,
// else the MHz the log holds.
std::string packet_band(int band_mhz);

}  // namespace contest
