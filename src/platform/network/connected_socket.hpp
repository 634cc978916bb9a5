#pragma once

#include <string>

namespace platform {

// A UDP socket connected to HOST:PORT, so that an ICMP "port unreachable"
// comes back as a refused send or receive; -1 when the name does not resolve.
int connected_socket(const std::string& host, const std::string& port);

}  // namespace platform
