#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A TCP server on 127.0.0.1 that takes a device's connection and answers
// nonsense, or nothing, or passes everything on to a real server, each
// answer late, or all but the position asked for, which it garbles.
class FakeServer {
 public:
  enum class Kind { garbage, silent, slow, garbled_position };

  // slow and garbled_position pass on to the port given, each answer `delay` late.
  explicit FakeServer(Kind kind, int pass_to_port = 0,
                      std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void serve();
  void serve_client(int client);

  Kind kind_;
  int pass_to_port_;
  std::chrono::milliseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace testing_support
