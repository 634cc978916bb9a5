#include "platform/terminal.hpp"

#define NCURSES_WIDECHAR 1  // get_wch, setcchar and the other wide-character calls
#include <curses.h>
#include <termcap.h>  // tputs, without the capability macros of term.h
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/terminal_cell.hpp"

namespace platform {
namespace {

constexpr int kEscDelayMs = 25;
constexpr wint_t kEsc = 27;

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

}  // namespace

Terminal::Terminal(const TextPage& page) : page_(page), rescue_(STDOUT_FILENO) {
  // Only the character type: numbers keep the C locale's decimal point.
  std::setlocale(LC_CTYPE, "");
  const char* type = std::getenv("TERM");
  if (type == nullptr) throw std::runtime_error("TERM is not set");
  session_ = newterm(type, stdout, stdin);
  if (session_ == nullptr) {
    throw std::runtime_error("cannot use the terminal type " + std::string(type));
  }
  if (string_capability("cup") == nullptr) {
    restore();
    throw std::runtime_error("the terminal type " + std::string(type) + " cannot place the cursor");
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscDelayMs);
  colours_ = start_colours();
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = cp437::to_unicode(static_cast<uint8_t>(code));
    const bool shown = wcwidth(static_cast<wchar_t>(glyph)) == 1;
    glyphs_[code] =
        shown ? static_cast<wchar_t>(glyph) : ascii_stand_in(static_cast<uint8_t>(code));
  }
  rescue_.set_leave_bytes(leave_bytes());
}

void Terminal::restore() {
  if (session_ == nullptr) return;
  endwin();
  delscreen(session_);
  session_ = nullptr;
  rescue_.release();
}

bool Terminal::fits_page() const {
  return COLS >= kColumns && LINES >= kRows;
}

void Terminal::present() {
  if (session_ == nullptr) return;
  const int columns = std::min(COLS, kColumns);
  const int rows = std::min(LINES, kRows);
  std::array<cchar_t, kColumns> line{};
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = page_.at(column, row);
      const TerminalStyle style = terminal_style(cell.attribute, colours_);
      attr_t attributes = A_NORMAL;
      if (style.bold) attributes |= A_BOLD;
      if (style.blink) attributes |= A_BLINK;
      int pair = 0;
      if (colours_ > 0) {
        pair = style.background * colours_ + style.foreground;
      } else if (style.background != 0) {
        attributes |= A_REVERSE;
      }
      const wchar_t text[] = {glyphs_[cell.character], L'\0'};
      setcchar(&line[column - 1], text, attributes, static_cast<short>(pair), nullptr);
    }
    mvadd_wchnstr(row - 1, 0, line.data(), columns);
  }
  move(std::min(page_.screen_row(), rows) - 1, std::min(page_.screen_column(), columns) - 1);
  refresh();
}

void Terminal::redraw_all() {
  clearok(curscr, TRUE);
  present();
}

void Terminal::ring_bell() {
  if (session_ != nullptr) beep();
}

uint8_t Terminal::read_key() {
  present();
  while (pending_.empty()) take_input(true);
  const uint8_t code = pending_.front();
  pending_.pop_front();
  return code;
}

bool Terminal::key_waiting() {
  present();
  while (pending_.empty() && take_input(false)) {
  }
  return !pending_.empty();
}

bool Terminal::take_input(bool wait) {
  if (session_ == nullptr) throw std::logic_error("the terminal has been given back");
  timeout(wait ? -1 : 0);
  wint_t value = 0;
  errno = 0;
  switch (get_wch(&value)) {
    case KEY_CODE_YES:
      take_named_key(static_cast<int>(value));
      return true;
    case OK:
      if (value == kEsc) {
        take_escape();
      } else {
        pend(codes_of_character(value));
      }
      return true;
    default:
      // A wait ends without a key only on a signal, or when the terminal is gone.
      if (wait && errno != EINTR) throw std::runtime_error("the terminal has gone away");
      return false;
  }
}

// Esc followed at once by a letter is how terminals send Alt and that letter.
void Terminal::take_escape() {
  timeout(0);
  wint_t next = 0;
  switch (get_wch(&next)) {
    case OK:
      if (const KeyCodes alt = codes_of_alt(next); !alt.empty()) {
        pend(alt);
        return;
      }
      unget_wch(static_cast<wchar_t>(next));
      break;
    case KEY_CODE_YES:
      ungetch(static_cast<int>(next));
      break;
    default:
      break;
  }
  pend({static_cast<uint8_t>(kEsc)});
}

void Terminal::take_named_key(int key) {
  if (key == KEY_RESIZE) {
    redraw_all();
  } else if (const auto named = named_key(key)) {
    pend(codes_of_key(*named));
  }
}

void Terminal::pend(const KeyCodes& codes) {
  pending_.insert(pending_.end(), codes.begin(), codes.end());
}

}  // namespace platform
