#include "platform/scripted/scripted_printer.hpp"

namespace platform {

ScriptedPrinter::Job* ScriptedPrinter::open_job() {
  return !jobs_.empty() && jobs_.back().state == JobState::open ? &jobs_.back() : nullptr;
}

bool ScriptedPrinter::start_job(std::string_view document_name) {
  cancel_job();
  if (!available) return false;
  jobs_.push_back({std::string(document_name), {}, JobState::open});
  lines_in_job_ = 0;
  return true;
}

bool ScriptedPrinter::write_line(std::string_view cp437) {
  Job* job = open_job();
  if (job == nullptr || lines_in_job_ == lines_before_failure) return false;
  job->text.append(cp437).append("\r\n");
  ++lines_in_job_;
  return true;
}

bool ScriptedPrinter::finish_job() {
  Job* job = open_job();
  if (job == nullptr) return false;
  job->state = JobState::printed;
  return true;
}

void ScriptedPrinter::cancel_job() {
  if (Job* job = open_job()) job->state = JobState::cancelled;
}

}  // namespace platform
