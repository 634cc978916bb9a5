#include "command_line/keyer_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.hpp"
#include "contest/log/log_files.hpp"
#include "support/scripted_machine.hpp"

namespace command_line {
namespace {

KeyerOptions parsed(std::vector<std::string_view> arguments) {
  const ParsedCommandLine line = parse_command_line(arguments);
  if (!line.ok()) return {std::nullopt, std::nullopt, false, line.error};
  return keyer_options(line.line.cw, line.line.ptt);
}

CwKeyer cwdaemon(const char* host, const char* port) {
  return {false, {host, port}};
}

TEST(KeyerOptions, CwdaemonWithItsPortOrTheDefaultOrTheRig) {
  const struct {
    std::string_view argument;
    CwKeyer keyer;
  } accepted[] = {
      {"cwdaemon", cwdaemon("localhost", "6789")},
      {"cwdaemon:shack-pc", cwdaemon("shack-pc", "6789")},
      {"cwdaemon:127.0.0.1:7000", cwdaemon("127.0.0.1", "7000")},
      {"cwdaemon:[::1]:6789", cwdaemon("::1", "6789")},
      {"rig", {true, {}}},
  };
  for (const auto& c : accepted) {
    const KeyerOptions options = parsed({"--cw", c.argument});
    EXPECT_EQ(options.error, "") << c.argument;
    EXPECT_EQ(options.cw, c.keyer) << c.argument;
  }
  EXPECT_TRUE(parsed({"--cw", "none"}).forget);
  EXPECT_EQ(parsed({}).cw, std::nullopt);
  for (const std::string_view refused :
       {"cwdaemon:", "cwdaemon:host:", "cwdaemon:host:0", "cwdaemon:host:99999", "cwdaemonx",
        "cwdaemon:a b", "cwdaemon:[::1]", "rigs", "", "cwdaemon:h\x1b:1"}) {
    EXPECT_NE(parsed({"--cw", refused}).error, "") << refused;
  }
  EXPECT_EQ(parsed({"--ptt", "rig"}).ptt_by_rig, true);
  EXPECT_EQ(parsed({"--ptt", "vox"}).ptt_by_rig, false);
  EXPECT_NE(parsed({"--ptt", "yes"}).error, "");
  EXPECT_NE(parsed({"export", "adif", "--cw", "rig"}).error, "");
}

TEST(KeyerOptions, TheKeyerIsRememberedUntilNone) {
  testing_support::ScriptedMachine machine;
  std::string warning;
  EXPECT_EQ(choose_keyer(machine.files, {}, warning), KeyerSettings{});
  const KeyerSettings by_cwdaemon{cwdaemon("127.0.0.1", "7000"), false};
  EXPECT_EQ(choose_keyer(machine.files, {by_cwdaemon.cw, std::nullopt, false, ""}, warning),
            by_cwdaemon);
  EXPECT_EQ(contest::on_disk(machine.dir / "ZEPRAN.CW"),
            "cw cwdaemon:127.0.0.1:7000\r\nptt vox\r\n");
  EXPECT_EQ(contest::on_disk(machine.user_dir / "ZEPRAN.CW"),
            "cw cwdaemon:127.0.0.1:7000\r\nptt vox\r\n");
  EXPECT_EQ(choose_keyer(machine.files, {}, warning), by_cwdaemon);
  // --ptt alone keeps the keyer remembered.
  const KeyerSettings with_ptt{by_cwdaemon.cw, true};
  EXPECT_EQ(choose_keyer(machine.files, {std::nullopt, true, false, ""}, warning), with_ptt);
  EXPECT_EQ(choose_keyer(machine.files, {}, warning), with_ptt);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(choose_keyer(machine.files, {std::nullopt, std::nullopt, true, ""}, warning),
            KeyerSettings{});
  EXPECT_FALSE(machine.files.exists("ZEPRAN.CW"));
  EXPECT_EQ(choose_keyer(machine.files, {}, warning), KeyerSettings{});
}

TEST(KeyerOptions, AFileThatNamesNoKeyerIsSaidAndUsesNone) {
  for (const char* file : {"cw cwdaemon:nowhere\r\ncw rig\r\n", "keyer rig\r\n", "ptt maybe\r\n",
                           "cw cwdaemon:host:0\r\n"}) {
    testing_support::ScriptedMachine machine;
    machine.write_file("ZEPRAN.CW", file);
    std::string warning;
    EXPECT_EQ(choose_keyer(machine.files, {}, warning), KeyerSettings{}) << file;
    EXPECT_EQ(warning, "ZEPRAN.CW does not name a keyer; none is used") << file;
  }
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CW", "cw rig\r\nptt rig\r\n");
  std::string warning;
  EXPECT_EQ(choose_keyer(machine.files, {}, warning), (KeyerSettings{CwKeyer{true, {}}, true}));
  EXPECT_EQ(warning, "");
}

}  // namespace
}  // namespace command_line
