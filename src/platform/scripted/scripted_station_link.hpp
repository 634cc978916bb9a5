#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/station_link.hpp"

namespace platform {

class ScriptedStationLink;

// The station's server for tests: one bucket that the positions' links
// share. Every write is answered at once; the server can be stopped,
// started again, wiped, or made to take writes whose answer is lost.
class ScriptedBucket {
 public:
  struct Held {
    std::string value;
    uint64_t revision = 0;
  };

  const std::map<std::string, Held>& values() const { return values_; }
  uint64_t last_sequence() const { return last_sequence_; }
  bool is_up() const { return up_; }

  // Every link loses it; writes fail until it is started.
  void stop();
  // Every link connects again and is given the whole bucket.
  void start();
  // Empty, with its sequence from 0: the server's store lost.
  void wipe();
  // The next writes are stored, but their links hear that they failed.
  void lose_answers(int count) { answers_lost_ = count; }
  // Each value put is answered with these clocks.
  void read_clocks(ClockReading reading) { clocks_ = reading; }

 private:
  friend class ScriptedStationLink;

  void join(ScriptedStationLink& link);
  void leave(ScriptedStationLink& link);
  void apply(ScriptedStationLink& from, const StationWrite& write);
  void put(ScriptedStationLink& from, const std::string& key, const std::string& value);
  void store(const std::string& key, const std::string& value);

  std::map<std::string, Held> values_;
  uint64_t last_sequence_ = 0;
  bool up_ = true;
  int answers_lost_ = 0;
  std::optional<ClockReading> clocks_;
  std::vector<ScriptedStationLink*> links_;
};

class ScriptedStationLink : public StationLink {
 public:
  explicit ScriptedStationLink(ScriptedBucket& bucket);
  ~ScriptedStationLink() override;
  ScriptedStationLink(const ScriptedStationLink&) = delete;
  ScriptedStationLink& operator=(const ScriptedStationLink&) = delete;

  void write(StationWrite write) override { bucket_.apply(*this, write); }
  void put(std::string key, std::string value) override { bucket_.put(*this, key, value); }
  std::vector<StationEvent> take_events() override;

  // The writes sent so far.
  const std::vector<StationWrite>& writes() const { return writes_; }

 private:
  friend class ScriptedBucket;

  void connect();
  void tell(StationEvent event) { events_.push_back(std::move(event)); }

  ScriptedBucket& bucket_;
  std::vector<StationEvent> events_;
  std::vector<StationWrite> writes_;
};

}  // namespace platform
