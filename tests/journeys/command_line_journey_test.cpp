// The real program's command line: what a wrong one says, and its status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"

namespace journeys {
namespace {

struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// The program with these arguments (plain words, run in a folder of its
// own), its standard error kept apart; standard input from `input`, a
// shell redirection's source.
Finished run_zepran(const std::vector<std::string>& arguments,
                    const std::string& input = "/dev/null") {
  const auto dir = testing_support::fresh_directory("zepran-command-");
  std::string command = "cd '" + dir.string() + "' && '" + ZEPRAN_BINARY + "'";
  for (const auto& argument : arguments) command += " " + argument;
  command += " 2>errors <" + input;
  Finished finished;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return finished;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) finished.out.append(buffer, n);
  const int status = pclose(pipe);
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  finished.err = testing_support::file_bytes(dir / "errors");
  std::filesystem::remove_all(dir);
  return finished;
}

TEST(CommandLineJourney, AWrongLineSaysWhatIsWrongWithOneHint) {
  const struct {
    std::vector<std::string> arguments;
    const char* fault;
  } cases[] = {
      {{"help"}, "unknown command 'help'"},
      {{"-V"}, "unknown option '-V'"},
      {{"--version", "--bogus"}, "--version takes no other arguments"},
      {{"export"}, "export needs a format: edi, cabrillo or adif"},
      {{"export", "edx"}, "unknown export format 'edx': edi, cabrillo or adif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const Finished finished = run_zepran(c.arguments);
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(finished.err,
              "zepran: " + std::string(c.fault) + " (zepran --help shows the usage)\n");
  }
}

TEST(CommandLineJourney, VersionAloneAndHelpAnywhere) {
  const Finished version = run_zepran({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zepran 4.2\n");
  const Finished help = run_zepran({"export", "adif", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: zepran")) << help.out;
  EXPECT_EQ(help.err, "");
}

// What cannot be read is refused at once, and an endless standard input
// stops at the limit: the real program on real pipes and devices.
TEST(CommandLineJourney, AnImportNeverWaitsForWhatIsNoFile) {
  const Finished zeros =
      run_zepran({"history", "import", "-", "--history", "h.sqlite"}, "/dev/zero");
  EXPECT_EQ(zeros.status, 1);
  EXPECT_EQ(zeros.out, "");
  EXPECT_EQ(zeros.err, "zepran: standard input is larger than the 64 MiB an import reads\n");
  const Finished device = run_zepran({"history", "import", "/dev/zero", "--history", "h.sqlite"});
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.err, "zepran: /dev/zero is not a regular file\n");
  // A pipe that nothing writes to would block an open that waits.
  const Finished made =
      run_zepran({"history", "import", "$(mkfifo p && echo p)", "--history", "h.sqlite"});
  EXPECT_EQ(made.status, 1);
  EXPECT_EQ(made.err, "zepran: p is not a regular file\n");
}

}  // namespace
}  // namespace journeys
