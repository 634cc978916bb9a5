#include "command_line/udp_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.hpp"
#include "contest/log/log_files.hpp"
#include "support/scripted_machine.hpp"

namespace command_line {
namespace {

UdpOptions parsed(std::vector<std::string_view> arguments) {
  const ParsedCommandLine line = parse_command_line(arguments);
  if (!line.ok()) return {std::nullopt, false, line.error};
  return udp_options(line.line.udp);
}

TEST(UdpOptions, HostAndPortOrNone) {
  const struct {
    std::string_view argument;
    std::optional<UdpAddress> address;
  } accepted[] = {
      {"127.0.0.1:12060", UdpAddress{"127.0.0.1", "12060"}},
      {"192.168.1.255:12060", UdpAddress{"192.168.1.255", "12060"}},
      {"chat-pc.local:1", UdpAddress{"chat-pc.local", "1"}},
      {"[::1]:65535", UdpAddress{"::1", "65535"}},
  };
  for (const auto& c : accepted) {
    const UdpOptions options = parsed({"--udp", c.argument});
    EXPECT_EQ(options.error, "") << c.argument;
    EXPECT_EQ(options.address, c.address) << c.argument;
    EXPECT_EQ(udp_address_text(*c.address), c.argument);
  }
  EXPECT_TRUE(parsed({"--udp", "none"}).forget);
  EXPECT_EQ(parsed({}).address, std::nullopt);
  for (const std::string_view refused :
       {"127.0.0.1", "127.0.0.1:", ":12060", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:12x",
        "::1:12060", "[::1]12060", "host name:12060", "host\n:12060", "[]:12060"}) {
    const UdpOptions options = parsed({"--udp", refused});
    EXPECT_NE(options.error, "") << refused;
    EXPECT_EQ(options.address, std::nullopt) << refused;
  }
  EXPECT_NE(parsed({"export", "adif", "--udp", "127.0.0.1:12060"}).error, "");
}

TEST(UdpOptions, TheAddressIsRememberedUntilNone) {
  testing_support::ScriptedMachine machine;
  std::string warning;
  const UdpAddress given{"127.0.0.1", "12060"};
  EXPECT_EQ(choose_udp(machine.files, {}, warning), std::nullopt);
  EXPECT_EQ(choose_udp(machine.files, {given, false, ""}, warning), given);
  EXPECT_EQ(contest::on_disk(machine.dir / "ZEPRAN.UDP"), "address 127.0.0.1:12060\r\n");
  EXPECT_EQ(choose_udp(machine.files, {}, warning), given);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(choose_udp(machine.files, {std::nullopt, true, ""}, warning), std::nullopt);
  EXPECT_FALSE(machine.files.exists("ZEPRAN.UDP"));
  for (const char* spoilt :
       {"", "address 127.0.0.1\n", "port 12060\n", "address 127.0.0.1:1\naddress 127.0.0.1:2\n"}) {
    machine.write_file("ZEPRAN.UDP", spoilt);
    warning.clear();
    EXPECT_EQ(choose_udp(machine.files, {}, warning), std::nullopt) << spoilt;
    EXPECT_EQ(warning, "ZEPRAN.UDP does not name a HOST:PORT; nothing is sent") << spoilt;
  }
}

}  // namespace
}  // namespace command_line
