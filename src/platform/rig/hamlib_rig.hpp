#pragma once

#include <memory>
#include <optional>

#include "platform/keyer.hpp"
#include "platform/rig.hpp"

namespace platform {

// The transceiver through Hamlib, read about twice a second by a thread of
// its own, so that asking for the reading never waits on the rig. A rig that
// cannot be opened, stops answering, answers nonsense or takes too long reads
// as nothing, and is opened again quietly a little later.
class HamlibRig : public Rig {
 public:
  // The model must be one that Hamlib knows (knows_model).
  explicit HamlibRig(RigChoice choice);
  // Stops the reading; a rig call that hangs is left to end with the program.
  ~HamlibRig() override;
  HamlibRig(const HamlibRig&) = delete;
  HamlibRig& operator=(const HamlibRig&) = delete;

  std::optional<RigReading> reading() override;
  // Morse by the rig's keyer (rig_send_morse, rig_stop_morse), gone while
  // the rig cannot be reached or refuses it.
  Keyer& keyer() { return *keyer_; }
  // The rig's PTT (rig_set_ptt).
  PushToTalk& push_to_talk() { return *ptt_; }

  // Whether Hamlib has a rig of this model number.
  static bool knows_model(int model);

  struct Shared;

 private:
  class RigKeyer;
  class RigPtt;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Keyer> keyer_;
  std::unique_ptr<PushToTalk> ptt_;
};

}  // namespace platform
