#include "support/private_nats_server.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "support/loopback.hpp"
#include "support/private_rigctld.hpp"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr const char* kServer = "/usr/sbin/nats-server";

}  // namespace

bool PrivateNatsServer::installed() {
  return ::access(kServer, X_OK) == 0;
}

// The configuration the program ships, on a port and in a store of the
// test's own and without the monitoring port, so that every test of the
// station runs the server as a station does.
PrivateNatsServer::PrivateNatsServer() : port_(free_port()) {
  std::ifstream shipped(ZEPRAN_NATS_CONFIG);
  if (!shipped) throw std::runtime_error("cannot read " + std::string(ZEPRAN_NATS_CONFIG));
  std::ofstream config(folder_.path() / "nats.conf");
  for (std::string line; std::getline(shipped, line);) {
    std::string_view setting = line;
    setting.remove_prefix(std::min(setting.find_first_not_of(' '), setting.size()));
    if (setting.starts_with("listen:")) {
      config << "listen: 127.0.0.1:" << port_ << "\n";
    } else if (setting.starts_with("store_dir:")) {
      config << "  store_dir: \"" << store_.string() << "\"\n";
    } else if (!setting.starts_with("http:")) {
      config << line << "\n";
    }
  }
}

void PrivateNatsServer::start() {
  const std::string config = (folder_.path() / "nats.conf").string();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork for nats-server");
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execl(kServer, kServer, "-c", config.c_str(), nullptr);
    ::_exit(127);
  }
  for (auto waited = 0ms; waited < 10s; waited += 10ms) {
    if (takes_connections(port_)) return;
    std::this_thread::sleep_for(10ms);
  }
  throw std::runtime_error("nats-server did not start on port " + std::to_string(port_));
}

void PrivateNatsServer::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void PrivateNatsServer::pause() {
  if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void PrivateNatsServer::resume() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

void PrivateNatsServer::wipe() {
  kill();
  std::filesystem::remove_all(store_);
}

}  // namespace testing_support
