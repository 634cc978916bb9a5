#include "bench/machine_child.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bench {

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

void check(bool ok, std::string_view what) {
  if (!ok) throw std::runtime_error(std::string(what));
}

}  // namespace bench
