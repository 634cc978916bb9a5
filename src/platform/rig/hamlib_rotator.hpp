#pragma once

#include <memory>
#include <optional>

#include "platform/rotator.hpp"

namespace platform {

// The antenna rotator through Hamlib, read about twice a second (four times
// while it turns) and driven by a thread of its own, so that neither asking
// nor turning waits on it. A rotator that cannot be opened, stops answering,
// answers nonsense or takes too long reads as nothing, and is opened again
// quietly a little later; a turn asked for while it reads as nothing is dropped. A turn
// counts as under way until the antenna is within half a degree of its
// target, the rotator refuses it, or the antenna has stood still for a while.
class HamlibRotator : public Rotator {
 public:
  // The model must be one that Hamlib knows (knows_model).
  explicit HamlibRotator(RotatorChoice choice);
  // Stops the thread; a rotator call that hangs is left to end with the program.
  ~HamlibRotator() override;
  HamlibRotator(const HamlibRotator&) = delete;
  HamlibRotator& operator=(const HamlibRotator&) = delete;

  std::optional<RotatorReading> reading() override;
  void turn_to(double azimuth_deg) override;

  // Whether Hamlib has a rotator of this model number.
  static bool knows_model(int model);

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
