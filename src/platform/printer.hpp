#pragma once

#include <string_view>

namespace platform {

// The operator's printer, fed one job at a time, line by line; any step can fail.
class Printer {
 public:
  virtual ~Printer() = default;
  // Starts a job named after the document; false when there is no printer to take it.
  virtual bool start_job(std::string_view document_name) = 0;
  // Appends one line of code page 437 text and a line end to the job.
  virtual bool write_line(std::string_view cp437) = 0;
  // Hands the job over for printing; false when the printer did not take it.
  virtual bool finish_job() = 0;
  // Drops the job started, so that nothing of it is printed.
  virtual void cancel_job() = 0;
};

}  // namespace platform
