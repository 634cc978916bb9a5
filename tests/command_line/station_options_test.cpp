#include "command_line/station_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.hpp"
#include "contest/log/log_files.hpp"
#include "support/scripted_machine.hpp"

namespace command_line {
namespace {

StationLogOptions parsed(std::vector<std::string_view> arguments) {
  const ParsedCommandLine line = parse_command_line(arguments);
  if (!line.ok()) return {std::nullopt, std::nullopt, false, line.error};
  return station_log_options(line.line.station, line.line.position);
}

TEST(StationLogOptions, AServerOfNatsAndAPositionsName) {
  const StationLogOptions both =
      parsed({"--station", "nats://192.168.1.10:4222", "--position", "run2"});
  EXPECT_EQ(both.error, "");
  EXPECT_EQ(both.url, "nats://192.168.1.10:4222");
  EXPECT_EQ(both.position, "RUN2");
  EXPECT_TRUE(parsed({"--station", "none"}).forget);
  EXPECT_EQ(parsed({}).url, std::nullopt);
  for (const std::vector<std::string_view>& refused : std::vector<std::vector<std::string_view>>{
           {"--station", "192.168.1.10:4222"},
           {"--station", "nats://192.168.1.10"},
           {"--station", "nats://host name:4222"},
           {"--station", "mqtt://host:1883"},
           {"--station", "nats://h:4222", "--position", "A.B"},
           {"--station", "nats://h:4222", "--position", "TOOLONGNAME"},
           {"--station", "none", "--position", "A"},
           {"export", "adif", "--station", "nats://h:4222"},
       }) {
    EXPECT_NE(parsed(refused).error, "") << refused[1];
  }
}

TEST(StationLogOptions, RememberedUntilNoneAndAPositionGivenAloneKeepsTheServer) {
  testing_support::ScriptedMachine machine;
  std::string warning;
  EXPECT_EQ(choose_station(machine.files, {}, warning), std::nullopt);
  const StationAddress a{"nats://127.0.0.1:4222", "A"};
  EXPECT_EQ(choose_station(machine.files, {a.url, a.position, false, ""}, warning), a);
  EXPECT_EQ(contest::on_disk(machine.dir / "ZEPRAN.NET"),
            "server nats://127.0.0.1:4222\r\nposition A\r\n");
  EXPECT_EQ(choose_station(machine.files, {}, warning), a);
  const StationAddress b{"nats://127.0.0.1:4222", "B"};
  EXPECT_EQ(choose_station(machine.files, {std::nullopt, "B", false, ""}, warning), b);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(choose_station(machine.files, {std::nullopt, std::nullopt, true, ""}, warning),
            std::nullopt);
  EXPECT_FALSE(machine.files.exists("ZEPRAN.NET"));

  // A server without a position, or a file that names neither, joins nothing.
  EXPECT_EQ(choose_station(machine.files, {a.url, std::nullopt, false, ""}, warning), std::nullopt);
  EXPECT_EQ(warning, "--station wants --position NAME too");
  machine.write_file("ZEPRAN.NET", "server 127.0.0.1:4222\r\nposition A\r\n");
  warning.clear();
  EXPECT_EQ(choose_station(machine.files, {}, warning), std::nullopt);
  EXPECT_EQ(warning, "ZEPRAN.NET does not name a server and a position; the station log is off");
}

TEST(StationLogOptions, TheBucketIsNamedFromTheCallAndTheContestOfTheLastExport) {
  testing_support::ScriptedMachine machine;
  std::string problem;
  EXPECT_EQ(station_bucket(machine.files, machine.file_system, problem), std::nullopt);
  EXPECT_NE(problem, "");
  machine.write_file("ZEPRAN.CNF", testing_support::config_image({"", "sm6xyz/p", "", "JO89AB"}));
  machine.write_file("ZEPRAN.EXP", "DATE=2026-09-05\r\nCONTEST=NAC 144\r\n");
  problem.clear();
  EXPECT_EQ(station_bucket(machine.files, machine.file_system, problem),
            "ZEPRAN_SM6XYZ_P_20260905_NAC_144");
  EXPECT_EQ(problem, "");
}

}  // namespace
}  // namespace command_line
