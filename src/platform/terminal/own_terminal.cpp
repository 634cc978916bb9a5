#include "platform/terminal/own_terminal.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform {

bool is_own_terminal(std::string_view port) {
  struct stat named {};
  if (::stat(std::string(port).c_str(), &named) != 0 || !S_ISCHR(named.st_mode)) return false;
  struct stat controlling {};
  if (::stat("/dev/tty", &controlling) == 0 && named.st_rdev == controlling.st_rdev) return true;
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat terminal {};
    if (::isatty(fd) && ::fstat(fd, &terminal) == 0 && named.st_rdev == terminal.st_rdev) {
      return true;
    }
  }
  return false;
}

}  // namespace platform
