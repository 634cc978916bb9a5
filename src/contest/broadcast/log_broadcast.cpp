#include "contest/broadcast/log_broadcast.hpp"

namespace contest {

QsoTime LogBroadcast::time_of(const QsoRecord& record, const QsoIdentity& identity) const {
  const auto moment = identity.stored_at.value_or(clock_.now());
  if (const auto minutes = minutes_of_day(record.time_gmt)) return dated_near(*minutes, moment);
  return std::chrono::floor<std::chrono::minutes>(moment);
}

void LogBroadcast::log_changed(const LogChange& change) {
  if (!change.identity) return;
  const QsoIdentity& identity = *change.identity;
  switch (change.kind) {
    case LogChange::Kind::stored:
      if (change.after) stored(*change.after, identity);
      break;
    case LogChange::Kind::inserted:
      unannounced_.insert(identity.id);
      break;
    case LogChange::Kind::corrected:
      if (change.before && change.after && *change.before != *change.after) {
        corrected(*change.before, *change.after, identity);
      }
      break;
    case LogChange::Kind::deleted:
      if (change.before) deleted(*change.before, identity);
      break;
    case LogChange::Kind::loaded:
      break;
  }
}

void LogBroadcast::stored(const QsoRecord& record, const QsoIdentity& identity) {
  if (!sender_.sends()) return;
  sender_.send(contact_info_packet({record, identity, time_of(record, identity)}, names_));
}

void LogBroadcast::corrected(const QsoRecord& before, const QsoRecord& after,
                             const QsoIdentity& identity) {
  if (unannounced_.erase(identity.id) > 0) {
    stored(after, identity);
    return;
  }
  if (!sender_.sends()) return;
  sender_.send(contact_replace_packet({after, identity, time_of(after, identity)},
                                      {before, identity, time_of(before, identity)}, names_));
}

void LogBroadcast::deleted(const QsoRecord& record, const QsoIdentity& identity) {
  if (unannounced_.erase(identity.id) > 0 || !sender_.sends()) return;
  sender_.send(contact_delete_packet({record, identity, time_of(record, identity)}, names_));
}

void LogBroadcast::rig_read(const std::optional<platform::RigReading>& reading) {
  if (!reading || reading == radio_sent_ || !sender_.sends()) return;
  radio_sent_ = reading;
  sender_.send(radio_info_packet(*reading, names_));
}

}  // namespace contest
