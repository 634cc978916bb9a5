#pragma once

#include <memory>
#include <string_view>

#include "platform/printer.hpp"

namespace platform {

// The operator's default printer through CUPS: one job per start_job, sent
// as UTF-8 text/plain so that CUPS renders it for any printer; CR LF line
// ends and form feeds go as they are and keep their meaning. No CUPS server
// or no default printer fails start_job.
class CupsPrinter : public Printer {
 public:
  CupsPrinter();
  ~CupsPrinter() override;
  CupsPrinter(const CupsPrinter&) = delete;
  CupsPrinter& operator=(const CupsPrinter&) = delete;

  bool start_job(std::string_view document_name) override;
  bool write_line(std::string_view cp437) override;
  bool finish_job() override;
  void cancel_job() override;

 private:
  struct Job;
  std::unique_ptr<Job> job_;
};

}  // namespace platform
