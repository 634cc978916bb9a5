// Bytes the terminal backend sends for the screens operators see most, as it
// would over a slow link: the program runs in a child on a pseudo-terminal of
// 80 x 25 and the parent counts what arrives between quiet moments.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files/files.hpp"
#include "platform/terminal/terminal_machine.hpp"
#include "shell/program.hpp"
#include "tui/line_input.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

namespace fs = std::filesystem;

// Output stops for this long when the program waits for a key; the pauses
// of the title and the wait for the terminal's answer at start, a second at
// most, must not count as waiting.
constexpr int kStartQuietMs = 1500;
constexpr int kKeyQuietMs = 300;

// What xterm sends in keypad mode.
constexpr std::string_view kDown = "\x1bOB";

class PtyChild {
 public:
  // Runs body in a child whose terminal is a fresh 80 x 25 pseudo-terminal,
  // in an empty directory.
  PtyChild(const fs::path& dir, const std::function<int(platform::TerminalMachine&)>& body) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      int status = 2;
      try {
        fs::current_path(dir);
        platform::TerminalMachine machine{dir};
        status = body(machine);
      } catch (...) {
      }
      _exit(status);
    }
  }
  ~PtyChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  // The bytes written to the terminal until it has been quiet for quiet_ms.
  size_t drain(int quiet_ms) const {
    size_t total = 0;
    pollfd waiting{master_, POLLIN, 0};
    char buffer[4096];
    while (poll(&waiting, 1, quiet_ms) > 0) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      total += static_cast<size_t>(got);
    }
    return total;
  }

  void type(std::string_view keys) const {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      throw std::runtime_error("cannot type into the pseudo-terminal");
    }
  }

  // Waits for the child to end by itself; its exit status.
  int finish() {
    drain(kKeyQuietMs);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

void report(std::string_view name, size_t bytes) {
  std::printf("%.*s: %zu\n", static_cast<int>(name.size()), name.data(), bytes);
}

void check(bool ok, std::string_view what) {
  if (!ok) throw std::runtime_error(std::string(what));
}

// The real program without a configuration file: the title in half blocks
// (a key typed at once skips its tune; the title reads it), the welcome
// window over the status line, then a key to the main menu and one move of
// its highlight.
void measure_program(const fs::path& dir) {
  PtyChild child(dir, [](platform::TerminalMachine& machine) {
    return shell::run_program(machine.devices()).exit_code;
  });
  child.type(" ");
  report("title_and_first_screen_bytes", child.drain(kStartQuietMs));
  child.type(" ");
  child.drain(kKeyQuietMs);
  child.type(kDown);
  report("menu_move_bytes", child.drain(kKeyQuietMs));
  child.type("x\r");
  check(child.finish() == 0, "the program did not end with X Enter");
}

// One six-character field in a window, as the calculator screens show it.
void measure_field(const fs::path& dir) {
  PtyChild child(dir, [](platform::TerminalMachine& machine) {
    constexpr int kFieldLength = 6;
    tui::Ui ui(machine.devices());
    auto& screen = ui.screen();
    tui::reset_window_stack(ui);
    tui::use_window_colours(ui);
    tui::open_window(ui, 10, 8, 50, 12);
    screen.write(" Locator: ");
    tui::use_field_colours(ui);
    const int column = screen.screen_column();
    const int row = screen.screen_row();
    screen.set_window(platform::Rect{column, row, column + kFieldLength, row});
    screen.clear_window();
    return tui::read_line(ui, kFieldLength).text == "J" ? 0 : 1;
  });
  child.drain(kStartQuietMs);  // past the terminal's second to answer what it can show
  child.type("J");
  report("typed_char_bytes", child.drain(kKeyQuietMs));
  child.type("\r");
  check(child.finish() == 0, "the field did not read the typed character");
}

}  // namespace

int main() {
  try {
    char name[] = "/tmp/terminal_bench.XXXXXX";
    check(mkdtemp(name) != nullptr, "cannot make a temporary directory");
    const fs::path dir = name;
    measure_program(dir);
    measure_field(dir);
    fs::remove_all(dir);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "terminal_bench: %s\n", error.what());
    return 1;
  }
}
