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
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/loopback.hpp"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr const char* kRigctld = "/usr/bin/rigctld";
constexpr const char* kRigctl = "/usr/bin/rigctl";
constexpr const char* kRotctld = "/usr/bin/rotctld";
constexpr const char* kRotctl = "/usr/bin/rotctl";

// Runs a program with its arguments, its standard error thrown away: its
// exit status and what it wrote on standard output.
std::pair<int, std::string> run(const char* program, const std::vector<std::string>& arguments) {
  std::vector<std::string> strings = {program};
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(out[0]);
    ::execv(program, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string output;
  char buffer[512];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

int free_port(int socket_type) {
  const int fd = ::socket(AF_INET, socket_type, 0);
  sockaddr_in address = loopback(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

bool PrivateHamlibServer::installed(const char* server, const char* client) {
  return ::access(server, X_OK) == 0 && ::access(client, X_OK) == 0;
}

void PrivateHamlibServer::start(const std::filesystem::path& transcript) {
  const std::string port = std::to_string(port_);
  std::vector<std::string> strings = {server_, "-m", "1", "-T", "127.0.0.1", "-t", port};
  strings.insert(strings.end(), server_arguments_.begin(), server_arguments_.end());
  if (!transcript.empty()) strings.emplace_back("-vvvvv");
  std::vector<char*> argv;
  for (auto& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error(std::string("cannot fork for ") + server_);
  if (pid_ == 0) {
    const int out = transcript.empty() ? ::open("/dev/null", O_WRONLY)
                                       : ::open(transcript.c_str(),
                                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execv(server_, argv.data());
    ::_exit(127);
  }
  for (auto waited = 0ms; waited < 10s; waited += 20ms) {
    if (takes_connections(port_)) return;
    std::this_thread::sleep_for(20ms);
  }
  throw std::runtime_error(std::string(server_) + " did not start on port " + port);
}

void PrivateHamlibServer::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::optional<std::string> PrivateHamlibServer::ask(
    std::initializer_list<std::string> commands) const {
  std::vector<std::string> arguments = {"-m", "2", "-r", address()};
  arguments.insert(arguments.end(), commands);
  auto [status, output] = run(client_, arguments);
  if (status != 0) return std::nullopt;
  return output;
}

bool PrivateRigctld::installed() {
  return PrivateHamlibServer::installed(kRigctld, kRigctl);
}

// The dummy rig keys its PTT when rigctld is told the rig does it.
PrivateRigctld::PrivateRigctld() : PrivateHamlibServer(kRigctld, kRigctl) {
  server_arguments_ = {"-P", "RIG"};
}

std::optional<bool> PrivateRigctld::ptt() const {
  const auto output = ask({"t"});
  if (!output || output->empty()) return std::nullopt;
  return output->front() == '1';
}

void PrivateRigctld::tune(double frequency_hz, std::string_view mode) const {
  char hz[32];
  std::snprintf(hz, sizeof hz, "%.0f", frequency_hz);
  if (!ask({"F", hz, "M", std::string(mode), "0"})) {
    throw std::runtime_error("rigctl could not tune the rig");
  }
}

bool PrivateRotctld::installed() {
  return PrivateHamlibServer::installed(kRotctld, kRotctl);
}

PrivateRotctld::PrivateRotctld(const std::string& conf) : PrivateHamlibServer(kRotctld, kRotctl) {
  if (!conf.empty()) server_arguments_ = {"-C", conf};
}

namespace {

// Line n (from 0) of rotctl's answer to "p" as a number.
std::optional<double> number_on_line(const std::optional<std::string>& output, size_t n) {
  if (!output) return std::nullopt;
  size_t start = 0;
  for (size_t line = 0; line < n && start != std::string::npos; ++line) {
    start = output->find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || start >= output->size()) return std::nullopt;
  try {
    return std::stod(output->substr(start));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<double> PrivateRotctld::azimuth() const {
  return number_on_line(ask({"p"}), 0);
}

std::optional<double> PrivateRotctld::elevation() const {
  return number_on_line(ask({"p"}), 1);
}

void PrivateRotctld::turn(double azimuth, double elevation) const {
  if (!ask({"P", std::to_string(azimuth), std::to_string(elevation)})) {
    throw std::runtime_error("rotctl could not turn the rotator");
  }
}

}  // namespace testing_support
