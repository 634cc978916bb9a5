#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// Debian's cwdaemon of a test's own on a UDP port of its own on 127.0.0.1,
// keying nothing (the null device, no sound), in the foreground.
class PrivateCwdaemon {
 public:
  // False when cwdaemon is not installed.
  static bool installed();
  // Starts it and waits until it answers.
  PrivateCwdaemon();
  ~PrivateCwdaemon() { stop(); }
  PrivateCwdaemon(const PrivateCwdaemon&) = delete;
  PrivateCwdaemon& operator=(const PrivateCwdaemon&) = delete;

  std::string port() const { return std::to_string(port_); }
  // Kills it at once, as a crash would.
  void stop();

 private:
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace testing_support
