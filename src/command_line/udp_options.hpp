#pragma once

// Where the log's events go on the network (--udp HOST:PORT, or --udp none),
// remembered for the next start in ZEPRAN.UDP, a setting of the log folder
// and the user's, as one line "address HOST:PORT".

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/files.hpp"
#include "station/program_files.hpp"

namespace command_line {

using station::kUdpFileName;

struct UdpAddress {
  std::string host;  // a name or an address; an IPv6 address without its brackets
  std::string port;  // 1 to 65535
  bool operator==(const UdpAddress&) const = default;
};

struct UdpOptions {
  std::optional<UdpAddress> address;  // given on the command line
  bool forget = false;                // --udp none
  std::string error;                  // empty when fine
};

// HOST:PORT, or [IPV6]:PORT; nothing for any other text.
std::optional<UdpAddress> parse_udp_address(std::string_view text);
std::string udp_address_text(const UdpAddress& address);

// The option as the command line gave it (nothing when it was not given), checked.
UdpOptions udp_options(const std::optional<std::string>& argument);

// The address to send to: the one given, which is then remembered; none
// after --udp none, which forgets it; else the one remembered, if any. A
// problem with the file is said in warning, and nothing is then sent.
std::optional<UdpAddress> choose_udp(const platform::Files& files, const UdpOptions& options,
                                     std::string& warning);

}  // namespace command_line
