#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.hpp"
#include "platform/files/files.hpp"
#include "platform/scripted/scripted_devices.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "platform/scripted/scripted_printer.hpp"
#include "platform/text_page.hpp"

namespace testing_support {

// A whole machine for one test: scripted keys, a virtual clock, the text page,
// a temporary directory that holds the data files, reached through a file
// system that faults can be injected into, a scripted rig and a wall clock
// the test sets. Beside the directory stand the data folder of an installed
// copy, empty at first, and the user's folder of settings, not there at first.
class ScriptedMachine {
 public:
  explicit ScriptedMachine(platform::PageFit fit = platform::PageFit::fits);
  ~ScriptedMachine();
  ScriptedMachine(const ScriptedMachine&) = delete;
  ScriptedMachine& operator=(const ScriptedMachine&) = delete;

  // The scripted devices; some may be replaced (a real one, in its own tests).
  platform::Devices devices(const platform::Replacements& by = {}) {
    return replaced(platform::Devices{.screen = screen,
                                      .keyboard = keyboard,
                                      .speaker = speaker,
                                      .display = display,
                                      .files = files,
                                      .file_system = file_system,
                                      .printer = printer,
                                      .graphics = graphics,
                                      .rig = rig,
                                      .rotator = rotator,
                                      .network = network,
                                      .keyer = keyer,
                                      .voice = voice,
                                      .clock = clock},
                    by);
  }

  // Row r (1-25) as UTF-8 text, and its colours as one hex digit per cell.
  std::string row(int r) const;
  std::string foregrounds(int r) const;
  std::string backgrounds(int r) const;
  // Columns first..last of row r.
  std::string text(int r, int first, int last) const;
  // The text of the message box waiting for its key, without the blanks at
  // its end; empty when no box is shown.
  std::string message() const;

  void write_file(std::string_view name, std::string_view bytes) const;
  // A file that came with the program, in the data folder.
  void write_data_file(std::string_view name, std::string_view bytes) const;
  std::string read_file(std::string_view name) const;
  // Help files whose line n reads "<tag> line n", CR LF ended.
  void write_help_file(std::string_view name, std::string_view tag, int lines = 187) const;

  const std::filesystem::path dir;
  const std::filesystem::path data_dir;
  const std::filesystem::path user_dir;
  platform::ScriptedSpeaker speaker;
  platform::TextPage screen;
  platform::ScriptedKeyboard keyboard;
  platform::ScriptedDisplay display;
  platform::ScriptedFileSystem file_system;
  platform::Files files;
  platform::ScriptedPrinter printer;
  // No graphics adapter unless a test fits one.
  platform::ScriptedGraphics graphics;
  // Unreachable unless a test tunes it.
  platform::ScriptedRig rig;
  // Unreachable unless a test points it.
  platform::ScriptedRotator rotator;
  // Keeps every datagram sent.
  platform::ScriptedSender network;
  // None until a test connects one.
  platform::ScriptedKeyer keyer;
  platform::ScriptedVoiceKeyer voice;
  // The epoch unless a test sets it.
  platform::ScriptedWallClock clock;
};

// Runs f until it returns (false) or waits for a key with the script used up
// (true), so that a test can look at a screen while it waits.
template <typename F>
bool waits_for_key(F&& f) {
  try {
    f();
    return false;
  } catch (const platform::ScriptExhausted&) {
    return true;
  }
}

// A ZEPRAN.CNF image: one 69-byte record per text, in order.
std::string config_image(const std::vector<std::string>& records);
// A complete file whose records 13 to 16 hold the given texts.
std::string config_with_colours(std::string_view text, std::string_view background,
                                std::string_view field, std::string_view language);

}  // namespace testing_support
