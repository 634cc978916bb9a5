#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace testing_support {

// A TCP port on 127.0.0.1 that nothing listens on (at the moment of asking).
int free_port();

// Hamlib's network rig server of a test's own: rigctld with the dummy rig
// (model 1) on a port of its own on 127.0.0.1, tuned through rigctl.
class PrivateRigctld {
 public:
  // False when rigctld or rigctl is not installed.
  static bool installed();

  PrivateRigctld() : port_(free_port()) {}
  ~PrivateRigctld() { stop(); }
  PrivateRigctld(const PrivateRigctld&) = delete;
  PrivateRigctld& operator=(const PrivateRigctld&) = delete;

  // HOST:PORT, the port as Hamlib's model 2 takes it.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  // Starts the server and waits until it takes connections.
  void start();
  // Kills it at once, as a crash would.
  void stop();
  // Sets the dummy rig's frequency and mode with rigctl.
  void tune(double frequency_hz, std::string_view mode) const;

 private:
  int port_;
  pid_t pid_ = -1;
};

}  // namespace testing_support
