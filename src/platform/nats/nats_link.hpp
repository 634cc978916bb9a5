#pragma once

#include <memory>
#include <string>

#include "platform/station_link.hpp"

namespace platform {

// The station's bucket on a NATS server (nats://HOST:PORT), through libnats
// on a thread of its own: libnats starts threads of its own and offers no
// event loop but libevent's and libuv's, so nothing of it runs on the
// program's. The bucket is made when there is none (history 1, file storage,
// one replica: a cluster of servers loses compare-and-set updates), and
// watched from its start on every connect. The link tries for ever, and a
// write that fails is looked up: found with the same value, it landed.
class NatsLink : public StationLink {
 public:
  NatsLink(std::string url, std::string bucket, std::string client_name);
  // Waits a moment at most for the thread; a call that hangs ends with the program.
  ~NatsLink() override;
  NatsLink(const NatsLink&) = delete;
  NatsLink& operator=(const NatsLink&) = delete;

  void write(StationWrite write) override;
  void put(std::string key, std::string value) override;
  std::vector<StationEvent> take_events() override;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
