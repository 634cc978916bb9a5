#pragma once

// The keyer in the QSO editor: F3 to F6 send the messages of ZEPRAN.CWM
// (the log folder's, else the user's, else the one that comes with the
// program) with the form's values, Alt-K a message typed on the spot, PgUp
// and PgDn change the speed; in a phone mode the same keys play F3.WAV to
// F6.WAV of the log folder instead. Its line in the aids panel tells the
// speed and whether it sends, a keyer that is gone, or why a message was not
// sent. Nothing waits on the keyer.

#include <optional>
#include <string>
#include <string_view>

#include "contest/keyer/keyer_messages.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// The form as the keys find it: the values of the fields (a field being
// typed gives what is typed, an empty one its suggestion) and whether it
// holds a stored QSO being corrected.
struct KeyerForm {
  MessageFields fields;
  bool stored = false;
};

class EditorKeyer {
 public:
  // my_call and my_locator as ZEPRAN.CNF holds them.
  EditorKeyer(tui::Ui& ui, std::string my_call, std::string my_locator);
  // Whatever is still being sent stops with the editor.
  ~EditorKeyer();
  EditorKeyer(const EditorKeyer&) = delete;
  EditorKeyer& operator=(const EditorKeyer&) = delete;

  // Reads the messages; a file with lines that are no message says so on
  // the panel line.
  void open();
  // The panel line, written again only when it changes; never blocks.
  void show(std::string_view mode);
  // Whether the line may change by itself and is to be looked at often: a
  // CW keyer that answers or goes, or a recording playing.
  bool to_follow(std::string_view mode);
  // F3 (key 0) to F6 (key 3). For a stored QSO the key must be pressed twice.
  void send_message(size_t key, const KeyerForm& form);
  // Alt-K: a line to type a message in, Enter sends it.
  void send_typed(const KeyerForm& form);
  // PgUp (1) and PgDn (-1).
  void change_speed(int steps, std::string_view mode);
  // Stops what is being sent; false when nothing was.
  bool stop();

 private:
  bool phone(std::string_view mode) const;
  void send_text(const std::string& text);
  void play(size_t key);
  std::string status(std::string_view mode);
  void say(std::string note, std::string_view mode);

  tui::Ui& ui_;
  std::string my_call_, my_locator_;
  KeyerMessages messages_;
  int wpm_;
  std::string note_;                   // why the last key did nothing; shown until the next key
  std::optional<size_t> armed_key_;    // pressed once on a stored QSO
  std::optional<size_t> playing_key_;  // of the recording being played
  std::string shown_;
};

}  // namespace contest
