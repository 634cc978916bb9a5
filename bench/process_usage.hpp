#pragma once

#include <sys/types.h>

namespace bench {

// What a process has used so far, all its threads together.
struct ProcessUsage {
  double cpu_ms = 0;    // on a processor
  double switches = 0;  // times one of its threads stopped running: each is a wake-up after
};

// Read from /proc; throws when the process is gone.
ProcessUsage usage_of(pid_t pid);

// A line of /proc/PID/status that counts kilobytes (VmRSS, VmHWM), in megabytes.
double status_mb(pid_t pid, const char* field);

}  // namespace bench
