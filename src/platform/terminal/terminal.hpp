#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/raster.hpp"
#include "platform/terminal/input_signal.hpp"
#include "platform/terminal/keystroke_decoder.hpp"
#include "platform/terminal/terminal_keys.hpp"
#include "platform/terminal/terminal_rescue.hpp"
#include "platform/text_page.hpp"

// The ncurses session stays an opaque pointer here, so that no curses header
// reaches the rest of the program.
struct screen;

namespace platform {

// The terminal on standard input and output as the program's screen and
// keyboard. The page is shown at the terminal's top-left corner, and only when
// the program waits for a key or pauses; ncurses sends only the cells that
// changed. The terminal is given back as it was found on destruction, on
// restore(), and when a signal ends the program. A picture can be shown in
// place of the page: as sixel graphics where the terminal says it has them,
// else as half blocks on a colour terminal.
class Terminal : public Keyboard, public Display {
 public:
  enum class Pictures { none, half_blocks, sixel };

  // Takes over the terminal and asks what it can show; throws when it
  // cannot be used.
  explicit Terminal(const TextPage& page);
  ~Terminal() override { restore(); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  uint8_t read_key() override;
  bool key_waiting() override;
  bool wait_for_key(unsigned milliseconds) override;
  PageFit page_fit() const override;

  Pictures pictures() const { return pictures_; }
  // What the operator should be told of the character set chosen, after the
  // screen is down; empty when there is nothing to tell.
  const std::string& locale_note() const { return locale_note_; }
  // From the next present() on, the raster is shown in place of the page,
  // redrawn whenever it has changed.
  void show_picture(const Raster& raster);
  // While the picture is shown in half blocks, the page's rows from this one
  // (1-based) on stand in their place; show_picture() gives the picture all rows.
  void show_page_below(int row);
  // The page again, redrawn in full.
  void show_page();

  // Brings the terminal up to date with the page, or with the picture.
  void present();
  void ring_bell();
  // Gives the terminal back as it was found; idempotent.
  void restore();

 private:
  static constexpr int kForever = -1;
  // Reads one keystroke into pending_, waiting at most wait_ms (kForever:
  // however long it takes; 0: a look); false when none came.
  bool take_input(int wait_ms);
  // The next byte or named key within timeout_ms (-1: however long it takes);
  // nothing when none came in time. Throws when the terminal has gone away.
  std::optional<TerminalInput> next_input(int timeout_ms);
  void pend(const KeyCodes& codes);
  void redraw_all();
  void draw_cells(const TextPage::Cells& cells);
  void present_picture();
  Pictures find_pictures();

  const TextPage& page_;
  TerminalRescue rescue_;
  std::string locale_note_;
  struct screen* session_ = nullptr;
  int colours_ = 0;  // 16, 8, or 0 on a terminal without colours or with NO_COLOR
  std::array<wchar_t, 256> glyphs_{};
  KeystrokeDecoder decoder_;
  std::optional<InputSignal> input_signal_;
  std::deque<uint8_t> pending_;
  Pictures pictures_ = Pictures::none;
  const Raster* picture_ = nullptr;
  int page_below_ = kRows + 1;  // the first page row shown under a picture in half blocks
  std::optional<unsigned long> shown_version_;       // of the picture on the terminal
  std::optional<unsigned long> shown_page_version_;  // of the page on the terminal
  int cursor_visibility_ = -1;                       // before the picture hid it; -1 unknown
};

}  // namespace platform
