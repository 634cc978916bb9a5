#include "bench/machine_child.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPatienceMs = 60000;

}  // namespace

testing_support::PtyChild machine_child(
    const std::filesystem::path& dir,
    const std::function<int(platform::TerminalMachine& machine, int report)>& body) {
  return testing_support::PtyChild([&](int report) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::filesystem::current_path(dir);
    platform::TerminalMachine machine{dir};
    return body(machine, report);
  });
}

uint8_t ReportingKeyboard::read_key() {
  if (!keys_.key_waiting()) tell_waiting();
  const uint8_t code = keys_.read_key();
  ++codes_read_;
  return code;
}

bool ReportingKeyboard::wait_for_key(unsigned milliseconds) {
  if (!keys_.key_waiting()) tell_waiting();
  return keys_.wait_for_key(milliseconds);
}

void ReportingKeyboard::tell_waiting() const {
  [[maybe_unused]] const ssize_t written = write(report_, &codes_read_, sizeof codes_read_);
}

void KeyReports::wait_for(int32_t codes) {
  while (codes_seen_ < codes) {
    const std::string report = child_.report(kPatienceMs, sizeof codes_seen_);
    check(report.size() == sizeof codes_seen_, "the program in the child came to no end");
    std::memcpy(&codes_seen_, report.data(), sizeof codes_seen_);
  }
}

double KeyReports::type(std::string_view keys) {
  wait_for(codes_typed_);
  const auto start = Clock::now();
  child_.type(keys);
  codes_typed_ += static_cast<int32_t>(keys.size());
  wait_for(codes_typed_);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace bench
