// Bytes the terminal backend sends for the screens operators see most, as it
// would over a slow link: the program runs in a child on a pseudo-terminal of
// 80 x 25 and the parent counts what arrives between quiet moments.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/machine_child.hpp"
#include "platform/files/files.hpp"
#include "platform/terminal/terminal_machine.hpp"
#include "shell/program.hpp"
#include "tui/line_input.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace {

namespace fs = std::filesystem;
using bench::check;
using bench::machine_child;

// Output stops for this long when the program waits for a key; the pauses
// of the title and the wait for the terminal's answer at start, a second at
// most, must not count as waiting.
constexpr int kStartQuietMs = 1500;
constexpr int kKeyQuietMs = 300;

// What xterm sends in keypad mode.
constexpr std::string_view kDown = "\x1bOB";

void report(std::string_view name, size_t bytes) {
  std::printf("%.*s: %zu\n", static_cast<int>(name.size()), name.data(), bytes);
}

// The real program without a configuration file: the title in half blocks
// (a key typed at once skips its tune; the title reads it), the welcome
// window over the status line, then a key to the main menu and one move of
// its highlight.
void measure_program(const fs::path& dir) {
  auto child = machine_child(dir, [](platform::TerminalMachine& machine, int /*report*/) {
    return shell::run_program(machine.devices()).exit_code;
  });
  child.type(" ");
  report("title_and_first_screen_bytes", child.drain(kStartQuietMs).size());
  child.type(" ");
  child.drain(kKeyQuietMs);
  child.type(kDown);
  report("menu_move_bytes", child.drain(kKeyQuietMs).size());
  child.type("x\r");
  check(child.finish() == 0, "the program did not end with X Enter");
}

// One six-character field in a window, as the calculator screens show it.
void measure_field(const fs::path& dir) {
  auto child = machine_child(dir, [](platform::TerminalMachine& machine, int /*report*/) {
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
  report("typed_char_bytes", child.drain(kKeyQuietMs).size());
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
