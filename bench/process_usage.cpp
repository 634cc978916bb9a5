#include "bench/process_usage.hpp"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {

ProcessUsage usage_of(pid_t pid) {
  ProcessUsage usage;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double ns = 0;
    if (schedstat >> ns) usage.cpu_ms += ns / 1e6;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("voluntary_ctxt_switches:") ||
          line.starts_with("nonvoluntary_ctxt_switches:")) {
        usage.switches += std::stod(line.substr(line.find(':') + 1));
      }
    }
  }
  return usage;
}

double status_mb(pid_t pid, const char* field) {
  const std::string prefix = std::string(field) + ":";
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(prefix)) return std::stod(line.substr(prefix.size())) / 1024;
  }
  throw std::runtime_error("no " + prefix + " of process " + std::to_string(pid));
}

}  // namespace bench
