#include "platform/rig/hamlib_rig.hpp"

#include <hamlib/rig.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "platform/device_thread.hpp"
#include "platform/morse_timing.hpp"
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

  bool send_morse(const std::string& text, int wpm) {
    RIG* rig = handle_->get();
    value_t speed{};
    speed.i = wpm;
    // A rig that keeps its own speed still sends.
    rig_set_level(rig, RIG_VFO_CURR, RIG_LEVEL_KEYSPD, speed);
    return rig_send_morse(rig, RIG_VFO_CURR, text.c_str()) == RIG_OK;
  }
  void stop_morse() { rig_stop_morse(handle_->get(), RIG_VFO_CURR); }
  void set_ptt(bool on) {
    rig_set_ptt(handle_->get(), RIG_VFO_CURR, on ? RIG_PTT_ON : RIG_PTT_OFF);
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
  // The keyer's: Morse to send, a stop, and the PTT asked for (the latest wins).
  std::deque<std::pair<std::string, int>> morse;
  bool stop_morse = false;
  std::optional<bool> ptt;
  bool keyer_refused = false;  // the rig refused the last Morse
  std::chrono::steady_clock::time_point morse_ends;

  void publish(std::optional<RigReading> fresh) {
    const std::lock_guard lock(mutex);
    latest.take(std::move(fresh));
  }

  bool transmit_asked() const { return !morse.empty() || stop_morse || ptt.has_value(); }

  // What the keyer asked for, on the open rig; dropped while there is none,
  // except the PTT, which waits for it (a rig that refuses it is not asked again).
  void transmit(OpenRig* rig) {
    std::deque<std::pair<std::string, int>> texts;
    bool stop = false;
    std::optional<bool> key;
    {
      const std::lock_guard lock(mutex);
      texts.swap(morse);
      stop = std::exchange(stop_morse, false);
      if (rig != nullptr) key = std::exchange(ptt, std::nullopt);
    }
    if (rig == nullptr) return;
    if (stop) rig->stop_morse();
    bool refused = false;
    for (const auto& [text, wpm] : texts) refused = !rig->send_morse(text, wpm) || refused;
    if (key) rig->set_ptt(*key);
    if (!texts.empty()) {
      const std::lock_guard lock(mutex);
      keyer_refused = refused;
    }
  }

  void run(const RigChoice& choice) {
    std::unique_ptr<OpenRig> rig;
    const auto asked = [this] { return transmit_asked(); };
    bool going_on = true;
    while (going_on) {
      if (!rig) rig = OpenRig::open(choice);
      transmit(rig.get());
      std::optional<RigReading> fresh;
      if (rig) fresh = rig->read();
      if (!fresh) rig.reset();
      const bool answered = fresh.has_value();
      publish(std::move(fresh));
      going_on = (answered || wait(kOpenAgainAfter - kReadEvery, asked)) && wait(kReadEvery, asked);
    }
    // A PTT let go on the way out still reaches the rig.
    transmit(rig.get());
  }
};

// The rig's own keyer, driven by the rig's thread: a message is being sent
// for as long as its Morse lasts at its speed.
class HamlibRig::RigKeyer : public Keyer {
 public:
  explicit RigKeyer(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  std::string_view name() const override { return "rig"; }
  KeyerState state() override {
    const std::lock_guard lock(shared_->mutex);
    if (!shared_->latest.within(kReadingLasts) || shared_->keyer_refused) return KeyerState::gone;
    return std::chrono::steady_clock::now() < shared_->morse_ends ? KeyerState::sending
                                                                  : KeyerState::idle;
  }
  void send(std::string text, int wpm) override {
    const std::lock_guard lock(shared_->mutex);
    if (!shared_->latest.within(kReadingLasts)) return;
    shared_->morse_ends =
        std::max(shared_->morse_ends, std::chrono::steady_clock::now()) + morse_duration(text, wpm);
    shared_->morse.emplace_back(std::move(text), wpm);
    shared_->wake_up();
  }
  void stop() override {
    const std::lock_guard lock(shared_->mutex);
    shared_->morse.clear();
    shared_->stop_morse = true;
    shared_->morse_ends = std::chrono::steady_clock::now();
    shared_->wake_up();
  }

 private:
  std::shared_ptr<Shared> shared_;
};

class HamlibRig::RigPtt : public PushToTalk {
 public:
  explicit RigPtt(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  void key(bool on) override {
    const std::lock_guard lock(shared_->mutex);
    shared_->ptt = on;
    shared_->wake_up();
  }

 private:
  std::shared_ptr<Shared> shared_;
};

HamlibRig::HamlibRig(RigChoice choice)
    : shared_(std::make_shared<Shared>()),
      keyer_(std::make_unique<RigKeyer>(shared_)),
      ptt_(std::make_unique<RigPtt>(shared_)) {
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
