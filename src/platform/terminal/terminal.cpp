#include "platform/terminal/terminal.hpp"

#define NCURSES_WIDECHAR 1  // setcchar and the other wide-character calls
#include <curses.h>
#include <poll.h>
#include <termcap.h>  // tputs, without the capability macros of term.h
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/half_blocks.hpp"
#include "platform/terminal/device_attributes.hpp"
#include "platform/terminal/sixel_image.hpp"
#include "platform/terminal/terminal_cell.hpp"
#include "platform/terminal/terminal_locale.hpp"

namespace platform {
namespace {

constexpr int kEscDelayMs = 25;
// Terminals answer the attributes query at once; one that has not answered
// by then is taken to have no answer.
constexpr std::chrono::milliseconds kAnswerPatience{1000};
constexpr std::array<uint8_t, 3> kHalfBlockCodes = {219, 220, 223};

std::optional<TerminalKey> named_key(int key) {
  static constexpr std::pair<int, TerminalKey> kKeys[] = {
      {KEY_ENTER, TerminalKey::enter},   {KEY_BACKSPACE, TerminalKey::backspace},
      {KEY_F(1), TerminalKey::f1},       {KEY_F(2), TerminalKey::f2},
      {KEY_F(3), TerminalKey::f3},       {KEY_F(4), TerminalKey::f4},
      {KEY_F(5), TerminalKey::f5},       {KEY_F(6), TerminalKey::f6},
      {KEY_F(7), TerminalKey::f7},       {KEY_F(8), TerminalKey::f8},
      {KEY_F(9), TerminalKey::f9},       {KEY_F(10), TerminalKey::f10},
      {KEY_UP, TerminalKey::up},         {KEY_DOWN, TerminalKey::down},
      {KEY_LEFT, TerminalKey::left},     {KEY_RIGHT, TerminalKey::right},
      {KEY_HOME, TerminalKey::home},     {KEY_END, TerminalKey::end},
      {KEY_PPAGE, TerminalKey::page_up}, {KEY_NPAGE, TerminalKey::page_down},
      {KEY_IC, TerminalKey::insert},     {KEY_DC, TerminalKey::del},
  };
  for (const auto& [curses_key, named] : kKeys) {
    if (curses_key == key) return named;
  }
  return std::nullopt;
}

// A terminfo string capability, or null when the terminal lacks it.
const char* string_capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// The bytes a terminfo string sends, its padding worked out.
std::string terminfo_bytes(const char* value) {
  static std::string* sink = nullptr;
  std::string bytes;
  if (value == nullptr) return bytes;
  sink = &bytes;
  tputs(value, 1, [](int c) {
    sink->push_back(static_cast<char>(c));
    return c;
  });
  sink = nullptr;
  return bytes;
}

// What endwin() sends: plain attributes, the cursor to the bottom-left corner
// and visible, the keypad back to normal, the main screen.
std::string leave_bytes() {
  std::string bytes = terminfo_bytes(string_capability("sgr0"));
  if (const char* cup = string_capability("cup")) {
    bytes += terminfo_bytes(tiparm(cup, LINES - 1, 0));
  }
  for (const char* name : {"cnorm", "rmkx", "rmcup"}) {
    bytes += terminfo_bytes(string_capability(name));
  }
  return bytes;
}

// Colours in use: 16 or 8 when the terminal has the colour pairs for every
// combination with the 8 backgrounds, else 0.
int start_colours() {
  if (!has_colors() || start_color() == ERR) return 0;
  const int colours = COLORS >= 16 && COLOR_PAIRS >= 16 * 8 ? 16 : 8;
  if (COLOR_PAIRS < colours * 8) return 0;
  // Pair 0 is black on black too, not the terminal's own default colours.
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  for (int pair = 1; pair < colours * 8; ++pair) {
    init_pair(static_cast<short>(pair), static_cast<short>(pair % colours),
              static_cast<short>(pair / colours));
  }
  return colours;
}

// NO_COLOR set and not empty asks for no colours (no-color.org).
bool colours_wanted() {
  const char* no_colour = std::getenv("NO_COLOR");
  return no_colour == nullptr || *no_colour == '\0';
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Adds to input what the keyboard's file gives within the time left: false
// once nothing came in time or the file has ended or fails; a signal is
// neither.
bool read_keyboard(std::string& input, std::chrono::milliseconds left) {
  pollfd keyboard{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&keyboard, 1, static_cast<int>(left.count()));
  if (ready < 0 && errno == EINTR) return true;
  if (ready <= 0) return false;
  std::array<char, 256> buffer;
  const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
  if (got < 0 && errno == EINTR) return true;
  if (got <= 0) return false;
  input.append(buffer.data(), static_cast<size_t>(got));
  return true;
}

// What the keyboard's file gives after the query until the whole answer or
// the time limit.
std::string bytes_after_query() {
  std::string input;
  if (!write_all(STDOUT_FILENO, kDeviceAttributesQuery)) return input;
  const auto deadline = std::chrono::steady_clock::now() + kAnswerPatience;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !read_keyboard(input, left)) return input;
    if (read_device_attributes(input).answered) return input;
  }
}

// Sends the primary device attributes query and reads the answer from the
// keyboard's file, before curses reads any input. Keys typed meanwhile go
// back to the input, in order; the answer itself never reaches it, nor does
// a part of it cut off by the time limit.
DeviceAttributes ask_device_attributes() {
  DeviceAttributes answer = read_device_attributes(bytes_after_query());
  for (auto code = answer.typed.rbegin(); code != answer.typed.rend(); ++code) {
    ungetch(static_cast<unsigned char>(*code));
  }
  return answer;
}

attr_t curses_attributes(const TerminalStyle& style) {
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (style.reverse) attributes |= A_REVERSE;
  return attributes;
}

}  // namespace

Terminal::Terminal(const TextPage& page)
    // Only the character type: numbers keep the C locale's decimal point.
    : page_(page), rescue_(STDOUT_FILENO), locale_note_(choose_terminal_locale()) {
  const char* type = std::getenv("TERM");
  if (type == nullptr) throw std::runtime_error("TERM is not set");
  session_ = newterm(type, stdout, stdin);
  if (session_ == nullptr) {
    throw std::runtime_error("the terminal type " + std::string(type) +
                             " is not known here: install the package ncurses-term, or start "
                             "zepran with TERM=xterm-256color");
  }
  if (string_capability("cup") == nullptr) {
    restore();
    throw std::runtime_error("the terminal type " + std::string(type) + " cannot place the cursor");
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);  // all eight bits of what is typed
  intrflush(stdscr, FALSE);
  set_escdelay(kEscDelayMs);
  colours_ = colours_wanted() ? start_colours() : 0;
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = cp437::to_unicode(static_cast<uint8_t>(code));
    const bool shown = wcwidth(static_cast<wchar_t>(glyph)) == 1;
    glyphs_[code] =
        shown ? static_cast<wchar_t>(glyph) : ascii_stand_in(static_cast<uint8_t>(code));
  }
  rescue_.set_leave_bytes(leave_bytes());
  pictures_ = find_pictures();
  input_signal_.emplace(STDIN_FILENO);
  if (const auto flags = input_signal_->flags_before()) {
    rescue_.set_keyboard_flags(STDIN_FILENO, *flags);
  }
}

// Only a colour terminal is asked; half blocks need their glyphs.
Terminal::Pictures Terminal::find_pictures() {
  if (colours_ == 0) return Pictures::none;
  if (ask_device_attributes().sixel) return Pictures::sixel;
  const bool blocks_shown =
      std::all_of(kHalfBlockCodes.begin(), kHalfBlockCodes.end(), [this](uint8_t code) {
        return glyphs_[code] == static_cast<wchar_t>(cp437::to_unicode(code));
      });
  return blocks_shown ? Pictures::half_blocks : Pictures::none;
}

void Terminal::restore() {
  if (session_ == nullptr) return;
  input_signal_.reset();
  endwin();
  delscreen(session_);
  session_ = nullptr;
  rescue_.release();
}

PageFit Terminal::page_fit() const {
  if (COLS < kColumns) return PageFit::too_narrow;
  return LINES < kRows ? PageFit::too_short : PageFit::fits;
}

void Terminal::show_picture(const Raster& raster) {
  if (session_ == nullptr) return;
  picture_ = &raster;
  page_below_ = kRows + 1;
  shown_version_.reset();
  if (cursor_visibility_ < 0) cursor_visibility_ = curs_set(0);
  erase();
}

void Terminal::show_page_below(int row) {
  page_below_ = std::clamp(row, 1, kRows + 1);
  shown_version_.reset();
}

void Terminal::show_page() {
  if (session_ == nullptr || picture_ == nullptr) return;
  picture_ = nullptr;
  if (cursor_visibility_ >= 0) curs_set(cursor_visibility_);
  cursor_visibility_ = -1;
  redraw_all();
}

void Terminal::present() {
  if (session_ == nullptr) return;
  if (picture_ != nullptr) {
    present_picture();
    return;
  }
  // The report polls the keyboard before every record, and every poll
  // presents: an unchanged page must cost nothing.
  if (shown_page_version_ == page_.version()) return;
  // The terminal signals as its output drains; no write is cut short by it.
  const InputSignal::Held held;
  shown_page_version_ = page_.version();
  draw_cells(page_.cells());
  const int columns = std::min(COLS, kColumns);
  const int rows = std::min(LINES, kRows);
  move(std::min(page_.screen_row(), rows) - 1, std::min(page_.screen_column(), columns) - 1);
  refresh();
}

void Terminal::present_picture() {
  if (shown_version_ == picture_->version()) return;
  const InputSignal::Held held;
  shown_version_ = picture_->version();
  if (pictures_ == Pictures::sixel) {
    // A black screen under the image; the image goes at the top-left corner.
    erase();
    refresh();
    write_all(STDOUT_FILENO,
              terminfo_bytes(tiparm(string_capability("cup"), 0, 0)) + sixel_image(*picture_));
  } else {
    TextPage::Cells cells = half_block_cells(*picture_);
    const auto below = static_cast<size_t>((page_below_ - 1) * kColumns);
    std::copy(page_.cells().begin() + static_cast<long>(below), page_.cells().end(),
              cells.begin() + static_cast<long>(below));
    draw_cells(cells);
    refresh();
  }
}

void Terminal::draw_cells(const TextPage::Cells& cells) {
  const int columns = std::min(COLS, kColumns);
  const int rows = std::min(LINES, kRows);
  const int window = colours_ == 0 ? window_background(cells) : 0;
  std::array<cchar_t, kColumns> line{};
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = cells[(row - 1) * kColumns + column - 1];
      const TerminalStyle style = colours_ > 0 ? terminal_style(cell.attribute, colours_)
                                               : monochrome_style(cell.attribute, window);
      const int pair = colours_ > 0 ? style.background * colours_ + style.foreground : 0;
      const wchar_t text[] = {glyphs_[cell.character], L'\0'};
      setcchar(&line[column - 1], text, curses_attributes(style), static_cast<short>(pair),
               nullptr);
    }
    mvadd_wchnstr(row - 1, 0, line.data(), columns);
  }
}

void Terminal::redraw_all() {
  clearok(curscr, TRUE);
  shown_version_.reset();
  shown_page_version_.reset();
  present();
}

void Terminal::ring_bell() {
  if (session_ != nullptr) beep();
}

uint8_t Terminal::read_key() {
  present();
  while (pending_.empty()) take_input(kForever);
  const uint8_t code = pending_.front();
  pending_.pop_front();
  return code;
}

bool Terminal::key_waiting() {
  present();
  while (pending_.empty() && take_input(0)) {
  }
  return !pending_.empty();
}

bool Terminal::wait_for_key(unsigned milliseconds) {
  present();
  if (pending_.empty()) take_input(static_cast<int>(milliseconds));
  return !pending_.empty();
}

bool Terminal::take_input(int wait_ms) {
  if (session_ == nullptr) throw std::logic_error("the terminal has been given back");
  if (wait_ms == 0) {
    // Nothing has arrived since a look found nothing: no need to look.
    if (!input_signal_->raised()) return false;
    // Lowered before the look, so that input arriving after it raises it again.
    input_signal_->lower();
  }
  const auto input = next_input(wait_ms);
  if (!input) return false;
  input_signal_->raise();
  pend(decoder_.take(*input));
  while (const auto patience = decoder_.patience_ms()) {
    const auto more = next_input(*patience);
    pend(more ? decoder_.take(*more) : decoder_.finish());
  }
  // A letter the page cannot hold is not lost without a sound.
  if (decoder_.take_dropped()) ring_bell();
  return true;
}

std::optional<TerminalInput> Terminal::next_input(int timeout_ms) {
  const InputSignal::Held held;
  for (;;) {
    timeout(timeout_ms);
    errno = 0;
    const int got = getch();
    if (got == KEY_RESIZE) {
      redraw_all();
    } else if (got != ERR) {
      if (got < KEY_MIN) return TypedByte{static_cast<uint8_t>(got)};
      return NamedKey{named_key(got)};
    } else if (errno == EAGAIN) {
      // Someone made the terminal non-blocking: wait as a blocking read would.
      pollfd keyboard{STDIN_FILENO, POLLIN, 0};
      if (poll(&keyboard, 1, timeout_ms) == 0) return std::nullopt;
    } else if (errno != EINTR) {
      // Only the end of the terminal, or a read it fails, ends a wait without a key.
      if (timeout_ms < 0) throw std::runtime_error("the terminal has gone away");
      return std::nullopt;
    }
  }
}

void Terminal::pend(const KeyCodes& codes) {
  pending_.insert(pending_.end(), codes.begin(), codes.end());
}

}  // namespace platform
