#include "station/program_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/posix_file_system.hpp"
#include "support/fresh_directory.hpp"

namespace station {
namespace {

// Every file the program keeps under a fixed name in its folder.
const char* const kKept[] = {
    "QTHREC.REC", "QTHREC.TMP", "QTHREC.QID", "QTHREC.QIT",   "QTHREC.NET",  "QTHREC.BAK",
    "QTHREC.BA1", "QTHREC.BA2", "QTHREC.BA3", "QTHREC.BA4",   "QTHREC.BA5",  "QTHREC.BA6",
    "QTHREC.BA7", "QTHREC.BA8", "QTHREC.BA9", "QTHREC.SAV",   "QTHREC.SA1",  "QTHREC.SA2",
    "QTHREC.SA3", "QTHREC.SA4", "QTHREC.SA5", "QTHREC.SA6",   "QTHREC.SA7",  "QTHREC.SA8",
    "QTHREC.SA9", "ZEPRAN.CNF", "ZEPRAN.DCL", "ZEPRAN.EXP",   "ZEPRAN.RIG",  "ZEPRAN.ROT",
    "ZEPRAN.UDP", "ZEPRAN.SUG", "ZEPRAN.NET", "ZEPRANEN.HLP", "ZEPRANSW.HLP"};

std::string lower(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

struct Folders {
  testing_support::TemporaryFolder base{"program-files-base"}, data{"program-files-data"},
      outside{"program-files-outside"};
  platform::PosixFileSystem disk;
  platform::Files files{disk, base.path(), {data.path()}};
};

TEST(ProgramFiles, EachKeptFileIsRefusedByNameInAnyCaseAndByEveryLinkToIt) {
  for (const char* name : kKept) {
    SCOPED_TRACE(name);
    Folders f;
    EXPECT_TRUE(is_program_file(f.files, f.base.path() / name)) << "not made yet";
    EXPECT_TRUE(is_program_file(f.files, f.base.path() / lower(name))) << "in small letters";
    std::ofstream(f.base.path() / name) << "kept";
    const auto link = f.outside.path() / "OUT.EDI";
    std::filesystem::create_symlink(f.base.path() / name, link);
    EXPECT_TRUE(is_program_file(f.files, link)) << "a link from outside";
  }
}

TEST(ProgramFiles, TheDataFoldersHelpFileIsRefusedThroughALink) {
  Folders f;
  std::ofstream(f.data.path() / "ZEPRANEN.HLP") << "help";
  const auto link = f.outside.path() / "HELP.TXT";
  std::filesystem::create_symlink(f.data.path() / "ZEPRANEN.HLP", link);
  EXPECT_TRUE(is_program_file(f.files, link));
}

TEST(ProgramFiles, AFileOfTheSameNameInAnotherFolderOrAnOutputOfItsOwnIsNoneOfThem) {
  Folders f;
  std::ofstream(f.base.path() / "QTHREC.REC") << "the log";
  EXPECT_FALSE(is_program_file(f.files, f.outside.path() / "QTHREC.REC")) << "a new one elsewhere";
  std::ofstream(f.outside.path() / "QTHREC.REC") << "another log";
  EXPECT_FALSE(is_program_file(f.files, f.outside.path() / "QTHREC.REC")) << "another log";
  EXPECT_FALSE(is_program_file(f.files, f.base.path() / "NAC.EDI"));
  EXPECT_FALSE(is_program_file(f.files, f.base.path() / "QTHREC.RE"));
}

}  // namespace
}  // namespace station
