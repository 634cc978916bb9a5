#include "support/private_nats_server.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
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

PrivateNatsServer::PrivateNatsServer() : port_(free_port()) {
  std::ofstream(folder_.path() / "nats.conf")
      << "listen: 127.0.0.1:" << port_ << "\n"
      << "jetstream { store_dir: \"" << store_.string() << "\" }\n";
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
