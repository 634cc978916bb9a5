#include "platform/rig/hamlib_rig.hpp"

#include <hamlib/rig.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

#include "platform/device_thread.hpp"
#include "platform/rig/hamlib_handle.hpp"

namespace platform {
namespace {

constexpr auto kReadEvery = std::chrono::milliseconds(500);
constexpr auto kOpenAgainAfter = std::chrono::seconds(2);
// A reading older than this is from a rig that has stopped answering.
constexpr auto kReadingLasts = std::chrono::milliseconds(2000);
// How long the destructor waits for a rig call in progress.
constexpr auto kStopWait = std::chrono::milliseconds(1500);
constexpr HamlibApi<RIG, rig_model_t> kRigApi = {
    rig_init, rig_set_conf, rig_token_lookup, "rig_pathname", rig_open, rig_close, rig_cleanup};

// An open rig, closed and freed when it goes.
class OpenRig {
 public:
  static std::unique_ptr<OpenRig> open(const RigChoice& choice) {
    auto handle = HamlibHandle<RIG, rig_model_t>::open(kRigApi, choice);
    if (!handle) return nullptr;
    return std::unique_ptr<OpenRig>(new OpenRig(std::move(handle)));
  }

  std::optional<RigReading> read() {
    freq_t frequency = 0;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    RIG* rig = handle_->get();
    if (rig_get_freq(rig, RIG_VFO_CURR, &frequency) != RIG_OK) return std::nullopt;
    if (rig_get_mode(rig, RIG_VFO_CURR, &mode, &width) != RIG_OK) return std::nullopt;
    if (!std::isfinite(frequency) || frequency <= 0) return std::nullopt;
    const char* name = rig_strrmode(mode);
    return RigReading{frequency, name != nullptr ? name : ""};
  }

 private:
  explicit OpenRig(std::unique_ptr<HamlibHandle<RIG, rig_model_t>> handle)
      : handle_(std::move(handle)) {}
  std::unique_ptr<HamlibHandle<RIG, rig_model_t>> handle_;
};

}  // namespace

// What the reading thread and the program share.
struct HamlibRig::Shared : DeviceThreadState {
  LatestReading<RigReading> latest;

  void publish(std::optional<RigReading> fresh) {
    const std::lock_guard lock(mutex);
    latest.take(std::move(fresh));
  }

  void run(const RigChoice& choice) {
    std::unique_ptr<OpenRig> rig;
    do {
      if (!rig) rig = OpenRig::open(choice);
      std::optional<RigReading> fresh;
      if (rig) fresh = rig->read();
      if (!fresh) rig.reset();
      const bool answered = fresh.has_value();
      publish(std::move(fresh));
      if (!answered && !wait(kOpenAgainAfter - kReadEvery)) break;
    } while (wait(kReadEvery));
  }
};

HamlibRig::HamlibRig(RigChoice choice) : shared_(std::make_shared<Shared>()) {
  rig_set_debug(RIG_DEBUG_NONE);
  start_device_thread<Shared>(shared_,
                              [choice = std::move(choice)](Shared& shared) { shared.run(choice); });
}

HamlibRig::~HamlibRig() {
  stop_device_thread(*shared_, kStopWait);
}

bool HamlibRig::knows_model(int model) {
  rig_set_debug(RIG_DEBUG_NONE);
  // All at once: Hamlib ends the process when it is asked to load a backend
  // it has loaded already, as it is for a number it has no model of.
  rig_load_all_backends();
  return rig_get_caps(model) != nullptr;
}

std::optional<RigReading> HamlibRig::reading() {
  const std::lock_guard lock(shared_->mutex);
  return shared_->latest.within(kReadingLasts);
}

}  // namespace platform
