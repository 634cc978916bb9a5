#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A CUPS scheduler of a test's own: cupsd in the foreground, listening on a
// socket in a temporary folder that also holds its configuration, spool and
// logs. Its queues print to a backend script of the test's own that appends
// what reaches the device to one file, byte for byte (a file:// device
// writes nothing of raw data).
class PrivateCupsd {
 public:
  // False when cupsd or lpadmin is not installed.
  static bool installed();

  PrivateCupsd();
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // The value for CUPS_SERVER.
  std::string server() const { return socket_.string(); }

  // Starts the scheduler and waits until it answers.
  void start();
  void stop();
  // A raw queue on the capturing backend, enabled and accepting jobs.
  void add_queue(std::string_view name, bool make_default);
  void reject_jobs(std::string_view name);

  // What reached the device so far.
  std::string printed() const;
  // Waits until `count` bytes reached the device, or the patience runs out.
  std::string wait_for_printed(size_t count,
                               std::chrono::milliseconds patience = std::chrono::seconds(20)) const;

 private:
  void run(const std::string& command) const;

  std::filesystem::path root_;
  std::filesystem::path socket_;
  std::filesystem::path device_file_;
  pid_t pid_ = -1;
};

}  // namespace testing_support
