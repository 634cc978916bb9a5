#pragma once

#include <memory>
#include <string>

#include "platform/datagram_sender.hpp"

namespace platform {

// Datagrams to HOST:PORT over UDP, sent by a thread of its own in the order
// given, so that sending never waits on the network: the name is looked up
// there (again after a failure), broadcast addresses are allowed, and an
// address that cannot be reached, a refused datagram or one more than the
// queue holds counts as a failure.
class UdpSender : public DatagramSender {
 public:
  UdpSender(std::string host, std::string port);
  // Sends what is queued for a moment at most; a lookup that hangs is left
  // to end with the program.
  ~UdpSender() override;
  UdpSender(const UdpSender&) = delete;
  UdpSender& operator=(const UdpSender&) = delete;

  bool sends() const override { return true; }
  void send(std::string payload) override;
  unsigned long failures() const override;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
