#include "platform/files/settings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/user_folders.hpp"
#include "support/file_bytes.hpp"
#include "support/scripted_machine.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

void write(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

unsigned mode_of(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777U;
}

struct Places {
  const char* name;
  const char* in_folder;  // the log folder's ZEPRAN.RIG; null for none
  const char* in_user;    // the user's
  std::optional<Lines> read;
};

class SettingPlaces : public testing::TestWithParam<Places> {};

TEST_P(SettingPlaces, TheLogFoldersOwnFileWinsOverTheUsers) {
  const Places& places = GetParam();
  testing_support::ScriptedMachine machine;
  if (places.in_folder != nullptr) write(machine.dir / "ZEPRAN.RIG", places.in_folder);
  if (places.in_user != nullptr) write(machine.user_dir / "ZEPRAN.RIG", places.in_user);
  EXPECT_EQ(read_setting(machine.files, "ZEPRAN.RIG"), places.read);
  EXPECT_EQ(remember(machine.files, "ZEPRAN.RIG", std::nullopt, false).lines, places.read);

  // Remembered, both hold it; forgotten, neither.
  const Remembered given = remember(machine.files, "ZEPRAN.RIG", Lines{"model 2"}, false);
  EXPECT_FALSE(given.not_written);
  EXPECT_EQ(testing_support::file_bytes(machine.dir / "ZEPRAN.RIG"), "model 2\r\n");
  EXPECT_EQ(testing_support::file_bytes(machine.user_dir / "ZEPRAN.RIG"), "model 2\r\n");
  remember(machine.files, "ZEPRAN.RIG", std::nullopt, true);
  EXPECT_FALSE(fs::exists(machine.dir / "ZEPRAN.RIG"));
  EXPECT_FALSE(fs::exists(machine.user_dir / "ZEPRAN.RIG"));
  EXPECT_EQ(read_setting(machine.files, "ZEPRAN.RIG"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingPlaces,
    testing::Values(Places{"FolderOnly", "model 1\r\n", nullptr, Lines{"model 1"}},
                    Places{"UserOnly", nullptr, "model 3\nport /dev/ttyUSB0\n",
                           Lines{"model 3", "port /dev/ttyUSB0"}},
                    Places{"Both", "model 1\r\n", "model 3\r\n", Lines{"model 1"}},
                    // An empty file of the folder is the folder's all the same.
                    Places{"EmptyInTheFolder", "", "model 3\r\n", Lines{}},
                    Places{"None", nullptr, nullptr, std::nullopt}),
    [](const testing::TestParamInfo<Places>& places) { return std::string(places.param.name); });

TEST(Settings, TheUsersFolderIsMadeForTheUserAloneWhenFirstWritten) {
  testing_support::ScriptedMachine machine;
  const fs::path config = machine.user_dir / ".config";
  const Files files(machine.file_system, machine.dir, {}, config / "zepran");
  ASSERT_TRUE(write_setting(files, "ZEPRAN.UDP", Lines{"address 127.0.0.1:12060"}));
  EXPECT_EQ(mode_of(config), 0700U);
  EXPECT_EQ(mode_of(config / "zepran"), 0700U);
  EXPECT_EQ(testing_support::file_bytes(config / "zepran" / "ZEPRAN.UDP"),
            "address 127.0.0.1:12060\r\n");
}

TEST(Settings, AUserFolderThatCannotBeMadeIsAWriteNotDoneButTheLogFoldersIsWritten) {
  testing_support::ScriptedMachine machine;
  write(machine.user_dir, "a file where the folder would be");
  EXPECT_FALSE(write_setting(machine.files, "ZEPRAN.SUG", Lines{"suggestions off"}));
  EXPECT_EQ(machine.read_file("ZEPRAN.SUG"), "suggestions off\r\n");
  // Without a user's folder, the log folder is the only place.
  const Files folder_only(machine.file_system, machine.dir);
  EXPECT_TRUE(write_setting(folder_only, "ZEPRAN.SUG", Lines{"suggestions on"}));
  EXPECT_EQ(read_setting(folder_only, "ZEPRAN.SUG"), Lines{"suggestions on"});
}

TEST(UserFolders, AreTheXdgBaseDirectoriesOrTheirPlacesInTheHomeFolder) {
  EXPECT_EQ(user_settings_dir("/x/config", "/home/op"), fs::path("/x/config/zepran"));
  // A relative value is to be ignored.
  EXPECT_EQ(user_settings_dir("config", "/home/op"), fs::path("/home/op/.config/zepran"));
  EXPECT_EQ(user_settings_dir(nullptr, "/home/op"), fs::path("/home/op/.config/zepran"));
  EXPECT_EQ(user_settings_dir("", ""), std::nullopt);
  EXPECT_EQ(user_settings_dir(nullptr, nullptr), std::nullopt);
  EXPECT_EQ(user_data_dir(nullptr, "/home/op"), fs::path("/home/op/.local/share/zepran"));
  EXPECT_EQ(user_data_dir("/x/data", "/home/op"), fs::path("/x/data/zepran"));
}

}  // namespace
}  // namespace platform
