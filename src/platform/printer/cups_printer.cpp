#include "platform/printer/cups_printer.hpp"

#include <cups/cups.h>

#include <string>

#include "platform/cp437.hpp"

namespace platform {
namespace {

// A server that asks for a password is refused: a prompt would write over the screen.
const char* no_password(const char*, http_t*, const char*, const char*, void*) {
  return nullptr;
}

}  // namespace

// One job on the default destination. It goes over the connection to the
// default server, the one that named the destination: a connection made
// from the destination's own URI would go to localhost:631 even when the
// server is a local socket.
struct CupsPrinter::Job {
  Job() = default;
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  ~Job() {
    if (info != nullptr) cupsFreeDestInfo(info);
    if (dest != nullptr) cupsFreeDests(1, dest);
  }

  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  int id = 0;
};

CupsPrinter::CupsPrinter() {
  cupsSetPasswordCB2(no_password, nullptr);
}

CupsPrinter::~CupsPrinter() {
  cancel_job();
}

bool CupsPrinter::start_job(std::string_view document_name) {
  cancel_job();
  auto job = std::make_unique<Job>();
  job->dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (job->dest == nullptr) return false;
  job->info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, job->dest);
  if (job->info == nullptr) return false;
  const std::string name = cp437::to_utf8_text(document_name);
  if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, job->dest, job->info, &job->id, name.c_str(), 0,
                        nullptr) != IPP_STATUS_OK) {
    return false;
  }
  job_ = std::move(job);
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, job_->dest, job_->info, job_->id, name.c_str(),
                            CUPS_FORMAT_TEXT, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
    cancel_job();
    return false;
  }
  return true;
}

bool CupsPrinter::write_line(std::string_view cp437) {
  if (!job_) return false;
  const std::string line = cp437::to_utf8_text(cp437) + "\r\n";
  return cupsWriteRequestData(CUPS_HTTP_DEFAULT, line.data(), line.size()) == HTTP_STATUS_CONTINUE;
}

bool CupsPrinter::finish_job() {
  if (!job_) return false;
  const bool taken =
      cupsFinishDestDocument(CUPS_HTTP_DEFAULT, job_->dest, job_->info) == IPP_STATUS_OK;
  job_.reset();
  return taken;
}

void CupsPrinter::cancel_job() {
  if (!job_) return;
  cupsCancelDestJob(CUPS_HTTP_DEFAULT, job_->dest, job_->id);
  job_.reset();
}

}  // namespace platform
