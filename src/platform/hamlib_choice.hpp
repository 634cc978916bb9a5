#pragma once

#include <string>

namespace platform {

// A device as Hamlib numbers and reaches it: a model number and a port (a
// serial device, or HOST:PORT for the network models that rigctld and
// rotctld serve, model 2 of each); speed 0 keeps the model's own serial speed.
struct HamlibChoice {
  int model = 0;
  std::string port;
  int speed = 0;
  bool operator==(const HamlibChoice&) const = default;
};

}  // namespace platform
