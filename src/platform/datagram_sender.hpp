#pragma once

#include <string>

namespace platform {

// Datagrams for the station's other programs on the network, sent in the
// background: sending never blocks, and a datagram that cannot go out is
// counted, never reported.
class DatagramSender {
 public:
  virtual ~DatagramSender() = default;
  // Whether datagrams go anywhere.
  virtual bool sends() const = 0;
  virtual void send(std::string payload) = 0;
  // The datagrams that could not be sent so far.
  virtual unsigned long failures() const = 0;
};

// The station without a destination for datagrams.
class NoSender final : public DatagramSender {
 public:
  bool sends() const override { return false; }
  void send(std::string) override {}
  unsigned long failures() const override { return 0; }
};

}  // namespace platform
