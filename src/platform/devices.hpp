#pragma once

#include "platform/datagram_sender.hpp"
#include "platform/display.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"
#include "platform/graphics.hpp"
#include "platform/keyboard.hpp"
#include "platform/keyer.hpp"
#include "platform/printer.hpp"
#include "platform/rig.hpp"
#include "platform/rotator.hpp"
#include "platform/speaker.hpp"
#include "platform/text_page.hpp"
#include "platform/wall_clock.hpp"

namespace platform {

// The machine the program runs on: real devices in the program, scripted ones
// in tests. Built by name (`Devices{.screen = page, ...}`), so that a new
// device is one member here and one line in each machine.
struct Devices {
  TextPage& screen;
  Keyboard& keyboard;
  Speaker& speaker;
  Display& display;
  Files& files;
  FileSystem& file_system;
  Printer& printer;
  Graphics& graphics;
  Rig& rig;
  Rotator& rotator;
  DatagramSender& network;
  Keyer& keyer;
  VoiceKeyer& voice;
  WallClock& clock;
};

// Devices put in place of a machine's own (a real one in its test, a
// reporting keyboard in a benchmark); null keeps the machine's.
struct Replacements {
  Keyboard* keyboard = nullptr;
  Files* files = nullptr;
  Printer* printer = nullptr;
  Rig* rig = nullptr;
  Rotator* rotator = nullptr;
  DatagramSender* network = nullptr;
  Keyer* keyer = nullptr;
  VoiceKeyer* voice = nullptr;
};

template <typename Device>
Device& replaced(Device& own, Device* replacement) {
  return replacement != nullptr ? *replacement : own;
}

inline Devices replaced(const Devices& own, const Replacements& by) {
  return {.screen = own.screen,
          .keyboard = replaced(own.keyboard, by.keyboard),
          .speaker = own.speaker,
          .display = own.display,
          .files = replaced(own.files, by.files),
          .file_system = own.file_system,
          .printer = replaced(own.printer, by.printer),
          .graphics = own.graphics,
          .rig = replaced(own.rig, by.rig),
          .rotator = replaced(own.rotator, by.rotator),
          .network = replaced(own.network, by.network),
          .keyer = replaced(own.keyer, by.keyer),
          .voice = replaced(own.voice, by.voice),
          .clock = own.clock};
}

}  // namespace platform
