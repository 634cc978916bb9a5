#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A TCP (or with SOCK_DGRAM a UDP) port on 127.0.0.1 that nothing listens on
// (at the moment of asking).
int free_port(int socket_type = SOCK_STREAM);

// A network server of Hamlib's of a test's own, with its dummy device
// (model 1) on a port of its own on 127.0.0.1, and the client that talks to it.
class PrivateHamlibServer {
 public:
  PrivateHamlibServer(const char* server, const char* client)
      : server_(server), client_(client), port_(free_port()) {}
  ~PrivateHamlibServer() { stop(); }
  PrivateHamlibServer(const PrivateHamlibServer&) = delete;
  PrivateHamlibServer& operator=(const PrivateHamlibServer&) = delete;

  // HOST:PORT, the port as Hamlib's model 2 takes it.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  // Starts the server and waits until it takes connections; with a
  // transcript, its most verbose output goes there.
  void start(const std::filesystem::path& transcript = {});
  // Kills it at once, as a crash would.
  void stop();

 protected:
  static bool installed(const char* server, const char* client);
  std::vector<std::string> server_arguments_;  // beyond the model and the port
  // The client's output of the commands, its model 2 at the server; nothing when it fails.
  std::optional<std::string> ask(std::initializer_list<std::string> commands) const;

 private:
  const char* server_;
  const char* client_;
  int port_;
  pid_t pid_ = -1;
};

// rigctld with the dummy rig, tuned through rigctl.
class PrivateRigctld : public PrivateHamlibServer {
 public:
  // False when rigctld or rigctl is not installed.
  static bool installed();
  PrivateRigctld();
  // Sets the dummy rig's frequency and mode with rigctl.
  void tune(double frequency_hz, std::string_view mode) const;
  // The dummy rig's PTT as rigctl reads it; nothing when it cannot.
  std::optional<bool> ptt() const;
};

// rotctld with the dummy rotator, which turns at a few degrees a second, read
// and turned through rotctl.
class PrivateRotctld : public PrivateHamlibServer {
 public:
  // False when rotctld or rotctl is not installed.
  static bool installed();
  // conf: the dummy's settings, as rotctld's -C takes them ("min_az=0,max_az=180").
  explicit PrivateRotctld(const std::string& conf = {});
  // The azimuth rotctl reads; nothing when it cannot.
  std::optional<double> azimuth() const;
  // The elevation rotctl reads; nothing when it cannot.
  std::optional<double> elevation() const;
  // Turns the dummy with rotctl.
  void turn(double azimuth, double elevation) const;
};

}  // namespace testing_support
