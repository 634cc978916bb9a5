#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.hpp"

namespace platform {

// A printer that keeps every job as the bytes it was sent (code page 437,
// each line with CR LF) and fails where a test tells it to.
class ScriptedPrinter : public Printer {
 public:
  enum class JobState { open, printed, cancelled };
  struct Job {
    std::string name;
    std::string text;
    JobState state = JobState::open;
  };

  bool start_job(std::string_view document_name) override;
  bool write_line(std::string_view cp437) override;
  bool finish_job() override;
  void cancel_job() override;

  const std::vector<Job>& jobs() const { return jobs_; }

  // No printer: every job is refused.
  bool available = true;
  // Each job takes this many lines, and its next write fails.
  std::optional<size_t> lines_before_failure;

 private:
  Job* open_job();

  std::vector<Job> jobs_;
  size_t lines_in_job_ = 0;
};

}  // namespace platform
