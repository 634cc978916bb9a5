#pragma once

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/audio/square_wave.hpp"
#include "platform/datagram_sender.hpp"
#include "platform/devices.hpp"
#include "platform/files/files.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/printer/cups_printer.hpp"
#include "platform/rig.hpp"
#include "platform/rotator.hpp"
#include "platform/terminal/quiet_stderr.hpp"
#include "platform/terminal/terminal.hpp"
#include "platform/terminal/terminal_graphics.hpp"
#include "platform/terminal/terminal_speaker.hpp"
#include "platform/text_page.hpp"
#include "platform/wall_clock.hpp"

namespace platform {

// The station's devices beside the machine; null for none.
struct StationDevices {
  Rig* rig = nullptr;
  Rotator* rotator = nullptr;
  DatagramSender* network = nullptr;
  Keyer* keyer = nullptr;
  VoiceKeyer* voice = nullptr;
};

// The real machine: the page shown on this terminal, its keys, the sound
// card as loudspeaker (the terminal bell without one), pictures on the
// terminal as graphics adapter, the default printer through CUPS, the
// files through POSIX calls, the rig, the rotator and the network the
// program was given (none of each when it was given none) and the system's
// clock.
struct TerminalMachine {
  // The data files in base, the help texts also in the data directories,
  // the station's settings also in the user's folder.
  explicit TerminalMachine(std::filesystem::path base,
                           std::vector<std::filesystem::path> data_dirs = {},
                           std::optional<std::filesystem::path> user_dir = std::nullopt,
                           StationDevices station = {})
      : files(file_system, std::move(base), std::move(data_dirs), std::move(user_dir)),
        rig(station.rig != nullptr ? *station.rig : no_rig),
        rotator(station.rotator != nullptr ? *station.rotator : no_rotator),
        network(station.network != nullptr ? *station.network : no_sender),
        keyer(station.keyer != nullptr ? *station.keyer : no_keyer),
        voice(station.voice != nullptr ? *station.voice : no_voice) {}

  Devices devices() {
    return {.screen = page,
            .keyboard = terminal,
            .speaker = speaker,
            .display = terminal,
            .files = files,
            .file_system = file_system,
            .printer = printer,
            .graphics = graphics,
            .rig = rig,
            .rotator = rotator,
            .network = network,
            .keyer = keyer,
            .voice = voice,
            .clock = clock};
  }

  TextPage page{[this] { speaker.bell(); }};
  // From before the sound opens until after the screen is down and the sound
  // closed, nothing that a library writes on standard error reaches the
  // terminal; the program's own messages wait until the machine is gone.
  QuietStderr quiet_stderr;
  SquareWave sound;
  Terminal terminal{page};
  TerminalSpeaker speaker{terminal, sound};
  TerminalGraphics graphics{terminal};
  PosixFileSystem file_system;
  Files files;
  CupsPrinter printer;
  NoRig no_rig;
  NoRotator no_rotator;
  NoSender no_sender;
  NoKeyer no_keyer;
  NoVoiceKeyer no_voice;
  Rig& rig;
  Rotator& rotator;
  DatagramSender& network;
  Keyer& keyer;
  VoiceKeyer& voice;
  SystemClock clock;
};

}  // namespace platform
