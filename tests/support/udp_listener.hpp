#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace testing_support {

// A UDP port of a test's own, on 127.0.0.1 unless another local address is
// given (127.255.255.255 hears the loopback's broadcasts).
class UdpListener {
 public:
  explicit UdpListener(const char* address = "127.0.0.1") {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &bound.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0) {
      throw std::runtime_error("cannot bind a UDP port");
    }
    socklen_t length = sizeof bound;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.sin_port);
  }
  ~UdpListener() { ::close(fd_); }
  UdpListener(const UdpListener&) = delete;
  UdpListener& operator=(const UdpListener&) = delete;

  int port() const { return port_; }

  // The next datagram within the patience; nothing when none comes.
  std::optional<std::string> receive(std::chrono::milliseconds patience) const {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(patience.count())) <= 0) return std::nullopt;
    char buffer[65536];
    sender_length_ = sizeof sender_;
    const ssize_t got = ::recvfrom(fd_, buffer, sizeof buffer, 0,
                                   reinterpret_cast<sockaddr*>(&sender_), &sender_length_);
    if (got < 0) return std::nullopt;
    return std::string(buffer, static_cast<size_t>(got));
  }

  // Answers the sender of the last datagram received, as a server would.
  void reply(const std::string& payload) const {
    ::sendto(fd_, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&sender_),
             sender_length_);
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  mutable sockaddr_storage sender_{};
  mutable socklen_t sender_length_ = 0;
};

}  // namespace testing_support
