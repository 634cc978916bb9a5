#pragma once

#include <cstdint>

#include "platform/devices.hpp"
#include "station/station_settings.hpp"
#include "tui/window_stack.hpp"

namespace tui {

// What every screen works with: the machine, the station's colours and
// language, the window stack and the shared key state.
struct Ui {
  explicit Ui(platform::Devices devices) : machine(devices) {}

  platform::TextPage& screen() { return machine.screen; }

  platform::Devices machine;
  station::StationSettings settings;
  WindowStack windows;
  uint8_t last_key = 0;
};

// Reads one code into last_key; an extended key's second code stays pending.
uint8_t read_key(Ui& ui);

// Screen colours from the settings.
void use_window_colours(Ui& ui);  // text on background
void use_field_colours(Ui& ui);   // text on the field colour

}  // namespace tui
