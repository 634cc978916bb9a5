#include "support/private_cwdaemon.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "support/loopback.hpp"
#include "support/private_rigctld.hpp"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr const char* kCwdaemon = "/usr/sbin/cwdaemon";

// Whether the daemon answers an abort after a reply request, which it does with "break".
bool answers(int port) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = loopback(port);
  ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  for (const std::string_view request : {"\x1b"
                                         "h",
                                         "\x1b"
                                         "4"}) {
    ::send(fd, request.data(), request.size(), 0);
  }
  pollfd ready{fd, POLLIN, 0};
  char reply[64];
  const bool answered = ::poll(&ready, 1, 100) > 0 && ::recv(fd, reply, sizeof reply, 0) > 0;
  ::close(fd);
  return answered;
}

}  // namespace

bool PrivateCwdaemon::installed() {
  return ::access(kCwdaemon, X_OK) == 0;
}

PrivateCwdaemon::PrivateCwdaemon() : port_(free_port(SOCK_DGRAM)) {
  const std::string port = std::to_string(port_);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork for cwdaemon");
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execl(kCwdaemon, kCwdaemon, "-n", "-d", "null", "-x", "n", "-p", port.c_str(), nullptr);
    ::_exit(127);
  }
  for (auto waited = 0ms; waited < 10s; waited += 100ms) {
    if (answers(port_)) return;
    std::this_thread::sleep_for(50ms);
  }
  stop();
  throw std::runtime_error("cwdaemon did not start on port " + port);
}

void PrivateCwdaemon::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace testing_support
