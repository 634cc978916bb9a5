#include "support/fake_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

#include "support/loopback.hpp"

namespace testing_support {

FakeServer::FakeServer(Kind kind, int pass_to_port, std::chrono::milliseconds delay)
    : kind_(kind), pass_to_port_(pass_to_port), delay_(delay) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  ::listen(listener_, 8);
  thread_ = std::thread([this] { serve(); });
}

FakeServer::~FakeServer() {
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  ::close(listener_);
  thread_.join();
}

void FakeServer::serve() {
  while (!stopping_) {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    serve_client(client);
    ::close(client);
  }
}

// One connection at a time, until the device hangs up or the server stops.
void FakeServer::serve_client(int client) {
  int upstream = -1;
  if (kind_ == Kind::slow || kind_ == Kind::garbled_position) {
    upstream = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(pass_to_port_);
    if (::connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(upstream);
      return;
    }
  }
  char buffer[4096];
  while (!stopping_) {
    pollfd fds[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
    if (::poll(fds, upstream >= 0 ? 2 : 1, 100) <= 0) continue;
    if (fds[0].revents != 0) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      if (kind_ == Kind::garbage) ::send(client, "@#%!\n", 5, MSG_NOSIGNAL);
      // rotctld's "p": two lines that are no numbers.
      if (kind_ == Kind::garbled_position && std::string_view(buffer, got) == "p\n") {
        ::send(client, "hello\nworld\n", 12, MSG_NOSIGNAL);
        continue;
      }
      if (upstream >= 0) ::send(upstream, buffer, static_cast<size_t>(got), MSG_NOSIGNAL);
    }
    if (upstream >= 0 && fds[1].revents != 0) {
      const ssize_t got = ::recv(upstream, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      std::this_thread::sleep_for(delay_);
      ::send(client, buffer, static_cast<size_t>(got), MSG_NOSIGNAL);
    }
  }
  if (upstream >= 0) ::close(upstream);
}

}  // namespace testing_support
