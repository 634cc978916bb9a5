#include "platform/scripted/scripted_station_link.hpp"

#include <algorithm>
#include <utility>

namespace platform {

void ScriptedBucket::stop() {
  up_ = false;
  for (ScriptedStationLink* link : links_) link->tell({.kind = StationEvent::Kind::lost});
}

void ScriptedBucket::start() {
  up_ = true;
  for (ScriptedStationLink* link : links_) link->connect();
}

void ScriptedBucket::wipe() {
  values_.clear();
  last_sequence_ = 0;
}

void ScriptedBucket::join(ScriptedStationLink& link) {
  links_.push_back(&link);
  if (up_) link.connect();
}

void ScriptedBucket::leave(ScriptedStationLink& link) {
  std::erase(links_, &link);
}

void ScriptedBucket::store(const std::string& key, const std::string& value) {
  const Held held{value, ++last_sequence_};
  values_[key] = held;
  for (ScriptedStationLink* link : links_) {
    link->tell(
        {.kind = StationEvent::Kind::value, .key = key, .value = value, .revision = held.revision});
  }
}

void ScriptedBucket::put(ScriptedStationLink& from, const std::string& key,
                         const std::string& value) {
  if (!up_) return;
  store(key, value);
  if (clocks_) from.tell({.kind = StationEvent::Kind::clock, .clock = *clocks_});
}

void ScriptedBucket::apply(ScriptedStationLink& from, const StationWrite& write) {
  from.writes_.push_back(write);
  if (!up_) {
    from.tell({.kind = StationEvent::Kind::failed, .tag = write.tag});
    return;
  }
  const auto found = values_.find(write.key);
  if (found == values_.end() && write.revision != 0) {
    // As the server: no revision to compare with, and nothing to say what is held.
    from.tell({.kind = StationEvent::Kind::failed, .tag = write.tag});
    return;
  }
  const uint64_t held_revision = found == values_.end() ? 0 : found->second.revision;
  if (held_revision != write.revision) {
    from.tell({.kind = StationEvent::Kind::refused,
               .tag = write.tag,
               .key = write.key,
               .value = found->second.value,
               .revision = held_revision});
    return;
  }
  store(write.key, write.value);
  if (answers_lost_ > 0) {
    --answers_lost_;
    from.tell({.kind = StationEvent::Kind::failed, .tag = write.tag});
    return;
  }
  from.tell({.kind = StationEvent::Kind::written,
             .tag = write.tag,
             .revision = values_.at(write.key).revision});
}

ScriptedStationLink::ScriptedStationLink(ScriptedBucket& bucket) : bucket_(bucket) {
  bucket_.join(*this);
}

ScriptedStationLink::~ScriptedStationLink() {
  bucket_.leave(*this);
}

void ScriptedStationLink::connect() {
  tell({.kind = StationEvent::Kind::connected, .last_sequence = bucket_.last_sequence_});
  for (const auto& [key, held] : bucket_.values_) {
    tell({.kind = StationEvent::Kind::value,
          .key = key,
          .value = held.value,
          .revision = held.revision});
  }
  tell({.kind = StationEvent::Kind::caught_up});
}

std::vector<StationEvent> ScriptedStationLink::take_events() {
  return std::exchange(events_, {});
}

}  // namespace platform
