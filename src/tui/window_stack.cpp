#include "tui/window_stack.hpp"

#include "platform/program_end.hpp"
#include "tui/ui.hpp"

namespace tui {
namespace {

constexpr uint8_t kTopLeft = 213, kTopRight = 184, kBottomLeft = 212, kBottomRight = 190;
constexpr uint8_t kHorizontal = 205, kVertical = 179;

void draw_edge(platform::TextPage& screen, int left, int right, int row, uint8_t first,
               uint8_t last) {
  screen.go_to(left, row);
  screen.write(first);
  for (int column = left + 1; column < right; ++column) screen.write(kHorizontal);
  screen.write(last);
}

}  // namespace

void reset_window_stack(Ui& ui) {
  ui.windows.current_window = platform::Rect{};
  ui.windows.depth = 0;
}

void open_window(Ui& ui, int left, int top, int right, int bottom) {
  auto& stack = ui.windows;
  auto& screen = ui.screen();
  if (++stack.depth > kMaxWindows) {
    static constexpr std::string_view kTooDeep = " Windows nested too deep ";
    screen.ring_bell();
    screen.write_line(kTooDeep);
    throw platform::ProgramEnd{0, std::string(kTooDeep)};
  }
  auto& entry = stack.saved[stack.depth - 1];
  entry.image = screen.cells();
  entry.window = stack.current_window;
  entry.cursor_column = screen.cursor_column();
  entry.cursor_row = screen.cursor_row();
  draw_frame(screen, left, top, right, bottom);
  stack.current_window = platform::Rect{left + 1, top + 1, right - 1, bottom - 1};
}

void open_framed_window(Ui& ui, platform::Rect frame,
                        std::initializer_list<std::string_view> lines) {
  use_window_colours(ui);
  open_window(ui, frame.left, frame.top, frame.right, frame.bottom);
  for (const auto line : lines) ui.screen().write_line(line);
}

void close_window(Ui& ui) {
  auto& stack = ui.windows;
  auto& screen = ui.screen();
  const auto& entry = stack.saved[stack.depth - 1];
  screen.restore(entry.image);
  stack.current_window = entry.window;
  screen.set_window(stack.current_window);
  screen.go_to(entry.cursor_column, entry.cursor_row);
  --stack.depth;
}

void write_panel_row(Ui& ui, platform::Rect frame, int row, std::string_view cp437) {
  ConsoleKept kept(ui.screen());
  auto& screen = ui.screen();
  use_window_colours(ui);
  screen.set_window({frame.left + 1, row, frame.right - 1, row});
  screen.clear_window();
  screen.write(' ');
  screen.write(cp437.substr(0, static_cast<size_t>(frame.right - frame.left - 3)));
}

void draw_frame(platform::TextPage& screen, int left, int top, int right, int bottom) {
  screen.set_window(platform::Rect{});
  draw_edge(screen, left, right, top, kTopLeft, kTopRight);
  for (int row = top + 1; row < bottom; ++row) {
    screen.go_to(left, row);
    screen.write(kVertical);
    screen.go_to(right, row);
    screen.write(kVertical);
  }
  draw_edge(screen, left, right, bottom, kBottomLeft, kBottomRight);
  screen.set_window(platform::Rect{left + 1, top + 1, right - 1, bottom - 1});
  screen.clear_window();
}

}  // namespace tui
