#pragma once

#include <utility>

#include "platform/bell_speaker.hpp"
#include "platform/devices.hpp"
#include "platform/files.hpp"
#include "platform/terminal.hpp"
#include "platform/text_page.hpp"

namespace platform {

// The real machine: the page shown on this terminal, its keys, and the
// terminal bell as loudspeaker.
struct TerminalMachine {
  explicit TerminalMachine(Files data_files) : files(std::move(data_files)) {}

  Devices devices() { return {page, terminal, speaker, terminal, files}; }

  TextPage page{[this] { speaker.bell(); }};
  Terminal terminal{page};
  BellSpeaker speaker{terminal};
  Files files;
};

}  // namespace platform
