#pragma once

// The log's changes and the rig's on the network, one datagram each: a
// stored QSO is a contactinfo, a correction a contactreplace with the QSO as
// it was, a delete a contactdelete. A QSO inserted with the default values
// says nothing yet: its first completion is its contactinfo. A QSO without
// an identity is not sent.

#include <optional>
#include <set>

#include "contest/broadcast/broadcast_packets.hpp"
#include "contest/log/log_change.hpp"
#include "contest/log/qso_dates.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_record.hpp"
#include "platform/datagram_sender.hpp"
#include "platform/rig.hpp"
#include "platform/wall_clock.hpp"

namespace contest {

class LogBroadcast : public LogListener {
 public:
  LogBroadcast(platform::DatagramSender& sender, BroadcastNames names, platform::WallClock& clock)
      : sender_(sender), names_(std::move(names)), clock_(clock) {}

  void log_changed(const LogChange& change) override;
  // RadioInfo when the frequency or the mode differs from the last one sent.
  void rig_read(const std::optional<platform::RigReading>& reading);

  unsigned long failures() const { return sender_.failures(); }

 private:
  void stored(const QsoRecord& record, const QsoIdentity& identity);
  void corrected(const QsoRecord& before, const QsoRecord& after, const QsoIdentity& identity);
  void deleted(const QsoRecord& record, const QsoIdentity& identity);
  // The QSO's date near the moment it was stored, else near now.
  QsoTime time_of(const QsoRecord& record, const QsoIdentity& identity) const;

  platform::DatagramSender& sender_;
  BroadcastNames names_;
  platform::WallClock& clock_;
  std::set<QsoId> unannounced_;
  std::optional<platform::RigReading> radio_sent_;
};

}  // namespace contest
