// The command line's export of a log, as a script or a cron job runs it:
// the real program started for each of the three formats on logs of 1000,
// 8192 and 32767 QSOs, from its start to its end. Beside it, in the same
// passes, the floor of any such export: writing the same bytes to a file
// and syncing them, and starting the program (`zepran --version`). The
// passes are interleaved. The program to run may be given as the argument.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_log.hpp"
#include "bench/figures.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "station/config_file.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"
#include "support/scripted_machine.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kPasses = 5;
constexpr int kSizes[] = {1000, 8192, contest::kMaxLogRecords};
constexpr const char* kOutput = "BENCH.OUT";

struct Format {
  const char* name;
  std::vector<std::string> options;  // beside the date and the output
};
const Format kFormats[] = {
    {"edi", {"--band", "144"}}, {"cabrillo", {"--contest", "Bench"}}, {"adif", {}}};

// Runs the program in `dir`, its output thrown away; throws unless it ends well.
void run(const std::vector<std::string>& argv, const fs::path& dir) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (chdir(dir.c_str()) == 0) execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " " + argv[1] + " " + argv[2] + " failed in " +
                             dir.string());
  }
}

// The bytes written to a new file and synced to the disk, as an export's
// would be at the least.
void write_and_sync(const fs::path& path, const std::string& bytes) {
  fs::remove(path);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  const bool written =
      fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const bool synced = fd >= 0 && fdatasync(fd) == 0;
  if (fd >= 0) close(fd);
  if (!written || !synced) throw std::runtime_error("cannot write " + path.string());
}

// A folder with the station and a VHF log of `qsos` QSOs on 144 MHz.
fs::path log_folder(int qsos) {
  const fs::path dir = testing_support::fresh_directory("zepran-export-");
  std::mt19937 generator(20240601 + qsos);
  std::vector<contest::QsoRecord> log(static_cast<size_t>(qsos));
  for (auto& record : log) {
    record = bench::random_qso(generator);
    record.band_mhz = 144;
  }
  bench::write_file(dir / contest::kLogName, contest::log_of(log));
  bench::write_file(dir / station::kConfigFileName,
                    testing_support::config_image({"Ann", "SM0XYZ", "Box 1", "JO89XJ", "", "", "",
                                                   "", "", "", "", "", "62", "14", "1", "4", "0"}));
  return dir;
}

}  // namespace

int main(int argc, char** argv) try {
  const std::string program = argc > 1 ? argv[1] : ZEPRAN_BINARY;
  std::vector<fs::path> dirs;
  for (const int qsos : kSizes) dirs.push_back(log_folder(qsos));

  bench::Figures figures;
  for (int pass = 0; pass < kPasses; ++pass) {
    const double start_ms = bench::milliseconds_of([&] { run({program, "--version"}, dirs[0]); });
    figures.add("process_start_ms", start_ms);
    for (size_t size = 0; size < std::size(kSizes); ++size) {
      for (const Format& format : kFormats) {
        const std::string at = std::string("_") + format.name + "_" + std::to_string(kSizes[size]);
        std::vector<std::string> command = {program,      "export",   format.name, "--date",
                                            "2026-09-05", "--output", kOutput};
        command.insert(command.end(), format.options.begin(), format.options.end());
        const double export_ms = bench::milliseconds_of([&] { run(command, dirs[size]); });
        const std::string bytes = testing_support::file_bytes(dirs[size] / kOutput);
        const double sync_ms =
            bench::milliseconds_of([&] { write_and_sync(dirs[size] / "FLOOR.OUT", bytes); });
        figures.add("cli_export_ms" + at, export_ms);
        figures.add("write_sync_floor_ms" + at, sync_ms);
        if (pass == 0) bench::print_value("export_bytes" + at, static_cast<double>(bytes.size()));
        // The goal, at 32767 QSOs, is at most 1.5.
        figures.add("cli_export_per_floor" + at, export_ms / (sync_ms + start_ms));
      }
    }
  }
  figures.print();
  for (const auto& dir : dirs) fs::remove_all(dir);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "export_bench: %s\n", error.what());
  return 1;
}
