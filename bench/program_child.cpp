#include "bench/program_child.hpp"

#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "support/exec_strings.hpp"

namespace bench {
namespace {

constexpr auto kPatience = std::chrono::seconds(60);
constexpr int kReadMs = 100;

}  // namespace

std::vector<std::string> program_environment(const std::filesystem::path& home) {
  return {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + home.string(), "TERM=xterm-256color",
          "LC_ALL=C.UTF-8"};
}

testing_support::PtyChild program_child(const std::string& program,
                                        const std::filesystem::path& work,
                                        const std::vector<std::string>& environment) {
  return testing_support::PtyChild([&](int /*report*/) {
    const std::vector<std::string> argv = {program};
    if (chdir(work.c_str()) == 0) {
      execve(program.c_str(), testing_support::exec_strings(argv).data(),
             testing_support::exec_strings(environment).data());
    }
    return 127;
  });
}

void ProgramOutput::wait_for(std::string_view text) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (shown_.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the program never showed \"" + std::string(text) + "\"");
    }
    shown_ += child_.read_some(kReadMs);
  }
  shown_.erase(0, shown_.find(text) + text.size());
}

}  // namespace bench
