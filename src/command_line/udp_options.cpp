#include "command_line/udp_options.hpp"

#include <charconv>

#include "platform/files/settings.hpp"

namespace command_line {
namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kAddress = "address ";
constexpr int kHighestPort = 65535;

bool is_port(std::string_view text) {
  int port = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), port);
  return fault == std::errc() && end == text.data() + text.size() && port >= 1 &&
         port <= kHighestPort;
}

}  // namespace

std::optional<UdpAddress> parse_udp_address(std::string_view text) {
  if (platform::has_control_character(text) || text.find(' ') != std::string_view::npos)
    return std::nullopt;
  std::string_view host;
  std::string_view port;
  if (text.starts_with('[')) {
    const size_t close = text.find("]:");
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
    if (host.find(':') == std::string_view::npos) return std::nullopt;
  } else {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.find_first_of(":[]") != std::string_view::npos) return std::nullopt;
  }
  if (host.empty() || port.empty() || !is_port(port)) return std::nullopt;
  return UdpAddress{std::string(host), std::string(port)};
}

std::string udp_address_text(const UdpAddress& address) {
  const bool bracketed = address.host.find(':') != std::string::npos;
  return (bracketed ? "[" + address.host + "]" : address.host) + ":" + address.port;
}

UdpOptions udp_options(const std::optional<std::string>& argument) {
  UdpOptions options;
  if (!argument) return options;
  if (*argument == kNone) {
    options.forget = true;
  } else if (const auto address = parse_udp_address(*argument)) {
    options.address = address;
  } else {
    options.error = "--udp wants HOST:PORT (port 1 to 65535) or none, not " + *argument;
  }
  return options;
}

std::optional<UdpAddress> choose_udp(const platform::Files& files, const UdpOptions& options,
                                     std::string& warning) {
  const std::string file_name(kUdpFileName);
  const platform::Remembered remembered = platform::remember(
      files, kUdpFileName,
      options.address ? std::optional(std::vector<std::string>{std::string(kAddress) +
                                                               udp_address_text(*options.address)})
                      : std::nullopt,
      options.forget);
  if (remembered.not_written) warning = "the UDP address could not be remembered in " + file_name;
  if (options.address || !remembered.lines) return options.address;
  std::optional<UdpAddress> address;
  for (const std::string_view line : *remembered.lines) {
    if (line.empty()) continue;
    if (address || !line.starts_with(kAddress)) {
      address.reset();
      break;
    }
    address = parse_udp_address(line.substr(kAddress.size()));
    if (!address) break;
  }
  if (!address) warning = file_name + " does not name a HOST:PORT; nothing is sent";
  return address;
}

}  // namespace command_line
