#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// A child process whose terminal is a fresh 80 x 25 pseudo-terminal: the
// parent types into it and reads what it shows, and what the child reports
// on a pipe of its own. Its HOME and XDG_RUNTIME_DIR are folders of its own,
// removed with it, so that what a library keeps there (the sound server's
// cookie and sockets) is not left behind.
class PtyChild {
 public:
  // Runs in the child and gives its exit status; it may write on `report`.
  using Body = std::function<int(int report)>;
  // The child's exit status when its body throws.
  static constexpr int kBodyThrew = 2;

  explicit PtyChild(const Body& body);
  // Kills the child if it still runs.
  ~PtyChild();
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  // Throws when the terminal does not take them all.
  void type(std::string_view bytes) const;
  // Closes the parent's side of the terminal: the child's terminal is gone.
  void hang_up();

  // What the terminal shows next within patience_ms; empty when nothing
  // comes or the terminal is closed.
  std::string read_some(int patience_ms) const;
  // Everything it shows until it has been quiet for quiet_ms or is closed.
  std::string drain(int quiet_ms) const;
  // What the child reports within patience_ms, until it closes the pipe or
  // `length` bytes have come; the terminal is read meanwhile, so that the
  // child never waits to write on it.
  std::string report(int patience_ms, size_t length = std::string::npos) const;

  // Waits for the child to end, reading the terminal meanwhile: its exit
  // status, or -signal when a signal killed it.
  int finish();
  // The same without waiting: nothing while the child runs.
  std::optional<int> ended();

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int master_ = -1;
  int report_ = -1;
};

}  // namespace testing_support
