#pragma once

// The log's events on the network, one datagram each, as the QSO editor
// changes the log and the rig changes.

#include <optional>
#include <set>

#include "contest/broadcast/broadcast_packets.hpp"
#include "contest/log/qso_dates.hpp"
#include "contest/log/qso_identities.hpp"
#include "contest/log/qso_record.hpp"
#include "platform/datagram_sender.hpp"
#include "platform/rig.hpp"
#include "platform/wall_clock.hpp"

namespace contest {

class LogBroadcast {
 public:
  LogBroadcast(platform::DatagramSender& sender, BroadcastNames names, platform::WallClock& clock)
      : sender_(sender), names_(std::move(names)), clock_(clock) {}

  // A QSO completed and appended: contactinfo.
  void stored(const QsoRecord& record, const QsoIdentity& identity);
  // A QSO inserted with the default values: nothing yet; its first
  // completion is its contactinfo.
  void inserted(const QsoIdentity& identity) { unannounced_.insert(identity.id); }
  // A stored QSO rewritten: contactreplace, with the QSO as it was.
  void corrected(const QsoRecord& before, const QsoRecord& after, const QsoIdentity& identity);
  void deleted(const QsoRecord& record, const QsoIdentity& identity);
  // RadioInfo when the frequency or the mode differs from the last one sent.
  void rig_read(const std::optional<platform::RigReading>& reading);

  unsigned long failures() const { return sender_.failures(); }

 private:
  // The QSO's date near the moment it was stored, else near now.
  QsoTime time_of(const QsoRecord& record, const QsoIdentity& identity) const;

  platform::DatagramSender& sender_;
  BroadcastNames names_;
  platform::WallClock& clock_;
  std::set<QsoId> unannounced_;
  std::optional<platform::RigReading> radio_sent_;
};

}  // namespace contest
