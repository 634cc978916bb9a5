#include "support/private_rigctld.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr const char* kRigctld = "/usr/bin/rigctld";
constexpr const char* kRigctl = "/usr/bin/rigctl";

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

bool takes_connections(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = loopback(port);
  const bool connected =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// Runs a program with its arguments, its output thrown away; its exit status.
int run_quietly(const char* program, std::initializer_list<std::string> arguments) {
  std::vector<std::string> strings = {program};
  strings.insert(strings.end(), arguments);
  std::vector<char*> argv;
  for (auto& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(program, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int free_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

bool PrivateRigctld::installed() {
  return ::access(kRigctld, X_OK) == 0 && ::access(kRigctl, X_OK) == 0;
}

void PrivateRigctld::start() {
  const std::string port = std::to_string(port_);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork for rigctld");
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execl(kRigctld, kRigctld, "-m", "1", "-T", "127.0.0.1", "-t", port.c_str(), nullptr);
    ::_exit(127);
  }
  for (auto waited = 0ms; waited < 10s; waited += 20ms) {
    if (takes_connections(port_)) return;
    std::this_thread::sleep_for(20ms);
  }
  throw std::runtime_error("rigctld did not start on port " + port);
}

void PrivateRigctld::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void PrivateRigctld::tune(double frequency_hz, std::string_view mode) const {
  char hz[32];
  std::snprintf(hz, sizeof hz, "%.0f", frequency_hz);
  if (run_quietly(kRigctl, {"-m", "2", "-r", address(), "F", hz, "M", std::string(mode), "0"}) !=
      0) {
    throw std::runtime_error("rigctl could not tune the rig");
  }
}

}  // namespace testing_support
