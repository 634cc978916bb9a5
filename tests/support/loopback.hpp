#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>

namespace testing_support {

// 127.0.0.1 at the port; 0 lets the system choose a free one.
inline sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace testing_support
