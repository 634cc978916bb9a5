#pragma once

#include "platform/datagram_sender.hpp"
#include "platform/display.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"
#include "platform/graphics.hpp"
#include "platform/keyboard.hpp"
#include "platform/printer.hpp"
#include "platform/rig.hpp"
#include "platform/rotator.hpp"
#include "platform/speaker.hpp"
#include "platform/text_page.hpp"
#include "platform/wall_clock.hpp"

namespace platform {

// The machine the program runs on: real devices in the program, scripted ones in tests.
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
  WallClock& clock;
};

}  // namespace platform
