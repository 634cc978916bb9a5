#include "platform/files/posix_file_system.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "support/fresh_directory.hpp"
#include "support/planted_files.hpp"

namespace platform {
namespace {

using testing_support::Planted;

// Each way of opening by name, which must neither wait nor take what is no regular file.
const struct {
  const char* name;
  std::function<OpenResult(FileSystem&, const std::filesystem::path&)> open;
} kOpens[] = {
    {"open_existing", [](FileSystem& fs, const auto& path) { return fs.open_existing(path); }},
    {"open_for_reading",
     [](FileSystem& fs, const auto& path) { return fs.open_for_reading(path); }},
    {"create_or_truncate",
     [](FileSystem& fs, const auto& path) { return fs.create_or_truncate(path); }},
};

TEST(PosixFileSystem, APipeADeviceOrAFolderIsRefusedAtOnceAndLeftAsItWas) {
  const struct {
    const char* what;
    Planted kind;
  } planted[] = {
      {"pipe", Planted::fifo},
      {"device", Planted::link_to_outside},  // a link to /dev/zero
      {"folder", Planted::folder},
  };
  for (const auto& open : kOpens) {
    for (const auto& plant : planted) {
      const testing_support::TemporaryFolder folder("posix_open");
      const auto& dir = folder.path();
      const auto path = dir / "QTHREC.QID";
      ASSERT_TRUE(testing_support::plant(plant.kind, path, "/dev/zero"));
      const auto before = testing_support::folder_image(dir);
      PosixFileSystem files;
      auto opened = std::async(std::launch::async, [&] { return open.open(files, path); });
      if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // A pipe's reader waits for a writer: give it one, so that the test ends.
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << open.name << " waited on a " << plant.what;
      }
      const OpenResult result = opened.get();
      if (result.fd >= 0) ::close(result.fd);
      EXPECT_EQ(result.fd, -1) << open.name << " opened a " << plant.what;
      EXPECT_EQ(result.fault, OpenFault::not_a_regular_file) << open.name << ", " << plant.what;
      EXPECT_EQ(testing_support::folder_image(dir), before) << open.name << ", " << plant.what;
    }
  }
}

TEST(PosixFileSystem, ARegularFileOpensForBlockingReadsAndAMissingOneFails) {
  const testing_support::TemporaryFolder folder("posix_open");
  const auto& dir = folder.path();
  for (const auto& open : kOpens) {
    const auto path = dir / "ZEPRAN.SUG";
    {
      std::FILE* file = std::fopen(path.c_str(), "w");
      ASSERT_NE(file, nullptr);
      std::fclose(file);
    }
    PosixFileSystem files;
    const OpenResult result = open.open(files, path);
    ASSERT_GE(result.fd, 0) << open.name;
    EXPECT_EQ(result.fault, OpenFault::none);
    EXPECT_EQ(::fcntl(result.fd, F_GETFL) & O_NONBLOCK, 0) << open.name << " left it non-blocking";
    ::close(result.fd);

    std::filesystem::remove(path);
    const OpenResult missing = open.open(files, path);
    if (missing.fd >= 0) {
      EXPECT_STREQ(open.name, "create_or_truncate") << "only a create makes the missing file";
      ::close(missing.fd);
    } else {
      EXPECT_EQ(missing.fault, OpenFault::failed) << open.name;
    }
  }
}

}  // namespace
}  // namespace platform
