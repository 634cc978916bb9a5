#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "support/fresh_directory.hpp"

namespace testing_support {

// nats-server with JetStream of a test's own: a port of its own on
// 127.0.0.1 and a store folder of its own, killed, stopped and wiped at will.
class PrivateNatsServer {
 public:
  // False when nats-server is not installed.
  static bool installed();
  PrivateNatsServer();
  ~PrivateNatsServer() { kill(); }
  PrivateNatsServer(const PrivateNatsServer&) = delete;
  PrivateNatsServer& operator=(const PrivateNatsServer&) = delete;

  // nats://127.0.0.1:PORT
  std::string url() const { return "nats://127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& store() const { return store_; }

  // Starts it (again, on the same port and store) and waits until it takes connections.
  void start();
  // Kills it at once, as a crash would.
  void kill();
  // SIGSTOP and SIGCONT: a server that hangs, then goes on.
  void pause();
  void resume();
  // Its store removed while it is down: an empty server at the next start.
  void wipe();

 private:
  TemporaryFolder folder_{"zepran-nats-"};
  std::filesystem::path store_ = folder_.path() / "store";
  int port_;
  pid_t pid_ = -1;
};

}  // namespace testing_support
