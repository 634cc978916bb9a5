#include "command_line/rig_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "contest/log/log_files.hpp"
#include "support/scripted_machine.hpp"

namespace command_line {
namespace {

// The rig options of a command line, through the program's parser.
DeviceOptions parsed(std::vector<std::string_view> arguments) {
  const ParsedCommandLine line = parse_command_line(arguments);
  if (!line.ok()) return {std::nullopt, false, line.error};
  EXPECT_EQ(line.line.command, Command::screen);
  return device_options(kRig, line.line.rig);
}

std::optional<platform::HamlibChoice> choose_rig(const platform::Files& files,
                                                 const DeviceOptions& options,
                                                 std::string& warning) {
  return choose_device(files, kRig, options, warning);
}

TEST(RigOptions, TheCommandLineNamesTheRig) {
  const std::string long_port(63, 'p');
  const struct {
    std::vector<std::string_view> arguments;
    std::optional<platform::RigChoice> rig;
    bool no_rig;
  } accepted[] = {
      {{}, std::nullopt, false},
      {{"--rig", "2", "--rig-port", "127.0.0.1:4532"},
       platform::RigChoice{2, "127.0.0.1:4532", 0},
       false},
      {{"--rig-port=/dev/ttyUSB0", "--rig-speed", "9600", "--rig", "3073"},
       platform::RigChoice{3073, "/dev/ttyUSB0", 9600},
       false},
      {{"--rig", "1"}, platform::RigChoice{1, "", 0}, false},
      {{"--rig", "none"}, std::nullopt, true},
      {{"--rig", "2", "--rig-port", long_port}, platform::RigChoice{2, long_port, 0}, false},
  };
  for (const auto& c : accepted) {
    const DeviceOptions options = parsed(c.arguments);
    EXPECT_EQ(options.error, "");
    EXPECT_EQ(options.choice, c.rig);
    EXPECT_EQ(options.forget, c.no_rig);
  }
  for (const std::vector<std::string_view>& refused : std::vector<std::vector<std::string_view>>{
           {"--rig"},
           {"--rig", "two"},
           {"--rig", "2x"},
           {"--rig", "0"},
           {"--rig", "-2"},
           {"--rig", "2", "--rig-speed", "fast"},
           {"--rig-port", "127.0.0.1:4532"},
           {"--rig-speed", "9600"},
           {"--rig", "2", "--rig-port", "/dev/ttyUSB0\x7f"},
           {"--rig", "none", "--rig-port", "127.0.0.1:4532"},
           {"--rig", "2", "--rig", "3"},
           {"export", "adif", "--rig", "2"},
           // A line break would spoil ZEPRAN.RIG, where the port is remembered.
           {"--rig", "2", "--rig-port", "127.0.0.1:4532\nmodel 3"},
       }) {
    const DeviceOptions options = parsed(refused);
    EXPECT_NE(options.error, "") << refused.size();
    EXPECT_EQ(options.choice, std::nullopt);
  }
}

TEST(RigOptions, TheRigIsRememberedInThePlainTextFileUntilNoRig) {
  testing_support::ScriptedMachine machine;
  std::string warning;
  const platform::RigChoice given{2, "127.0.0.1:4532", 0};
  EXPECT_EQ(choose_rig(machine.files, {}, warning), std::nullopt);
  EXPECT_EQ(choose_rig(machine.files, {.choice = given, .forget = false, .error = ""}, warning),
            given);
  EXPECT_EQ(contest::on_disk(machine.dir / "ZEPRAN.RIG"),
            "model 2\r\nport 127.0.0.1:4532\r\nspeed 0\r\n");
  EXPECT_EQ(choose_rig(machine.files, {}, warning), given);
  EXPECT_EQ(warning, "");
  // A new contest's log folder starts with the station's rig.
  std::filesystem::create_directory(machine.dir / "second");
  const platform::Files second(machine.file_system, machine.dir / "second", {}, machine.user_dir);
  EXPECT_EQ(choose_rig(second, {}, warning), given);
  EXPECT_EQ(
      choose_rig(machine.files, {.choice = std::nullopt, .forget = true, .error = ""}, warning),
      std::nullopt);
  EXPECT_FALSE(machine.files.exists("ZEPRAN.RIG"));
  EXPECT_EQ(choose_rig(machine.files, {}, warning), std::nullopt);
  EXPECT_EQ(choose_rig(second, {}, warning), std::nullopt);

  // Written by hand, with LF line ends.
  machine.write_file("ZEPRAN.RIG", "model 1035\nport /dev/ttyUSB0\nspeed 4800\n");
  EXPECT_EQ(choose_rig(machine.files, {}, warning),
            (platform::RigChoice{1035, "/dev/ttyUSB0", 4800}));
  for (const char* spoilt : {"", "port x\n", "model two\n", "model 2\nvolume 11\n"}) {
    machine.write_file("ZEPRAN.RIG", spoilt);
    warning.clear();
    EXPECT_EQ(choose_rig(machine.files, {}, warning), std::nullopt) << spoilt;
    EXPECT_NE(warning, "") << spoilt;
  }
}

}  // namespace
}  // namespace command_line

namespace command_line {
namespace {

TEST(RotatorOptions, TheRotatorHasOptionsAndAFileOfItsOwnBesideTheRig) {
  const ParsedCommandLine line = parse_command_line(std::vector<std::string_view>{
      "--rig", "2", "--rot", "2", "--rot-port", "127.0.0.1:4533", "--rot-speed", "1200"});
  ASSERT_TRUE(line.ok()) << line.error;
  const DeviceOptions rotator = device_options(kRotator, line.line.rotator);
  EXPECT_EQ(rotator.choice, (platform::HamlibChoice{2, "127.0.0.1:4533", 1200}));
  EXPECT_EQ(device_options(kRig, line.line.rig).choice, (platform::HamlibChoice{2, "", 0}));
  for (const std::vector<std::string_view>& refused : std::vector<std::vector<std::string_view>>{
           {"--rot-port", "127.0.0.1:4533"},
           {"--rot", "none", "--rot-speed", "9600"},
           {"--rot", "north"},
       }) {
    const auto parsed = parse_command_line(refused);
    ASSERT_TRUE(parsed.ok());
    const DeviceOptions options = device_options(kRotator, parsed.line.rotator);
    EXPECT_TRUE(options.error.starts_with("--rot")) << options.error;
    EXPECT_EQ(options.choice, std::nullopt);
  }

  testing_support::ScriptedMachine machine;
  std::string warning;
  const DeviceOptions none;
  choose_device(machine.files, kRig, device_options(kRig, line.line.rig), warning);
  choose_device(machine.files, kRotator, rotator, warning);
  EXPECT_EQ(contest::on_disk(machine.dir / "ZEPRAN.ROT"),
            "model 2\r\nport 127.0.0.1:4533\r\nspeed 1200\r\n");
  EXPECT_EQ(choose_device(machine.files, kRotator, none, warning), rotator.choice);
  // --rot none forgets the rotator and leaves the rig.
  choose_device(machine.files, kRotator, {.choice = std::nullopt, .forget = true, .error = ""},
                warning);
  EXPECT_EQ(choose_device(machine.files, kRotator, none, warning), std::nullopt);
  EXPECT_EQ(choose_device(machine.files, kRig, none, warning), (platform::HamlibChoice{2, "", 0}));
  EXPECT_EQ(warning, "");
  machine.write_file("ZEPRAN.ROT", "model north\n");
  EXPECT_EQ(choose_device(machine.files, kRotator, none, warning), std::nullopt);
  EXPECT_EQ(warning, "ZEPRAN.ROT does not name a rotator; no rotator is read");
}

}  // namespace
}  // namespace command_line
