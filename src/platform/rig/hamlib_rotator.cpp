#include "platform/rig/hamlib_rotator.hpp"

#include <hamlib/rotator.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/device_thread.hpp"
#include "platform/rig/hamlib_handle.hpp"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto kReadEvery = milliseconds(500);
constexpr auto kReadWhileTurning = milliseconds(250);
constexpr auto kOpenAgainAfter = std::chrono::seconds(2);
// A reading older than this is from a rotator that has stopped answering.
constexpr auto kReadingLasts = milliseconds(2000);
// An antenna that has not moved for this long is no longer turning.
constexpr auto kStandsStillAfter = std::chrono::seconds(5);
constexpr auto kStopWait = milliseconds(1500);
// As Hamlib's timeout for the rotator's answers.
constexpr auto kAnswerWithin = milliseconds(400);
constexpr double kArrivedWithinDeg = 0.5;
constexpr double kMovedDeg = 0.05;
constexpr double kFullCircle = 360;
constexpr HamlibApi<ROT, rot_model_t> kRotatorApi = {
    rot_init, rot_set_conf, rot_token_lookup, "rot_pathname", rot_open, rot_close, rot_cleanup};

// The angle between two azimuths, 0 to 180 degrees.
double apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), kFullCircle);
  return std::min(d, kFullCircle - d);
}

struct Position {
  double azimuth = 0;
  double elevation = 0;
};

// A number alone on its line, the whole line.
std::optional<double> number_line(std::string_view line) {
  double value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc{} || end != line.data() + line.size() || line.empty()) return std::nullopt;
  return value;
}

// rotctld's answer to "p": the azimuth and the elevation, each a number alone
// on its line. Hamlib's network client takes a line that is no number for
// 0, so that a garbled answer would show the antenna north: the answer is
// read here, on Hamlib's own connection, and anything else is no answer.
std::optional<Position> network_position(int fd) {
  char block[256];
  while (::recv(fd, block, sizeof block, MSG_DONTWAIT) > 0) {
  }  // what came too late for an earlier question
  if (::send(fd, "p\n", 2, MSG_NOSIGNAL) != 2) return std::nullopt;
  std::string answer;
  const auto deadline = Clock::now() + kAnswerWithin;
  while (std::ranges::count(answer, '\n') < 2) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
    pollfd ready{fd, POLLIN, 0};
    if (left <= 0 || answer.size() > sizeof block ||
        ::poll(&ready, 1, static_cast<int>(left)) <= 0) {
      return std::nullopt;
    }
    const ssize_t got = ::recv(fd, block, sizeof block, 0);
    if (got <= 0) return std::nullopt;
    answer.append(block, static_cast<size_t>(got));
  }
  const std::string_view text(answer);
  const size_t first_end = text.find('\n');
  const auto azimuth = number_line(text.substr(0, first_end));
  const auto elevation =
      number_line(text.substr(first_end + 1, text.find('\n', first_end + 1) - first_end - 1));
  if (!azimuth || !elevation) return std::nullopt;
  return Position{*azimuth, *elevation};
}

// An open rotator, closed and freed when it goes.
class OpenRotator {
 public:
  static std::unique_ptr<OpenRotator> open(const RotatorChoice& choice) {
    auto handle = HamlibHandle<ROT, rot_model_t>::open(kRotatorApi, choice);
    if (!handle) return nullptr;
    return std::unique_ptr<OpenRotator>(new OpenRotator(std::move(handle)));
  }

  std::optional<Position> position() {
    const auto read = [this]() -> std::optional<Position> {
      ROT* rot = handle_->get();
      if (rot->state.rotport.type.rig == RIG_PORT_NETWORK)
        return network_position(rot->state.rotport.fd);
      azimuth_t azimuth = 0;
      elevation_t elevation = 0;
      if (rot_get_position(rot, &azimuth, &elevation) != RIG_OK) return std::nullopt;
      return Position{azimuth, elevation};
    };
    const std::optional<Position> now = read();
    if (!now || !std::isfinite(now->azimuth) || !std::isfinite(now->elevation) ||
        std::fabs(now->azimuth) > 2 * kFullCircle) {
      return std::nullopt;
    }
    return now;
  }

  // Of the target's forms (t, t - 360, t + 360) the one nearest the antenna
  // that the rotator's range holds, at the elevation it stands at; none
  // there, no turn.
  bool turn(double target, const Position& now) {
    const auto& state = handle_->get()->state;
    std::optional<double> best;
    for (const double candidate : {target, target - kFullCircle, target + kFullCircle}) {
      if (candidate < state.min_az || candidate > state.max_az) continue;
      if (!best || std::fabs(candidate - now.azimuth) < std::fabs(*best - now.azimuth)) {
        best = candidate;
      }
    }
    if (!best) return false;
    const double elevation =
        std::clamp<double>(now.elevation, state.min_el, std::max(state.min_el, state.max_el));
    return rot_set_position(handle_->get(), static_cast<azimuth_t>(*best),
                            static_cast<elevation_t>(elevation)) == RIG_OK;
  }

 private:
  explicit OpenRotator(std::unique_ptr<HamlibHandle<ROT, rot_model_t>> handle)
      : handle_(std::move(handle)) {}
  std::unique_ptr<HamlibHandle<ROT, rot_model_t>> handle_;
};

// The turn under way: it ends when the antenna is within half a degree of
// its target, or has stood still for a while.
class Turn {
 public:
  // A turn the rotator refused is none.
  void begin(std::optional<double> target) {
    target_ = target;
    last_moved_ = Clock::now();
  }

  void seen(const Position& now) {
    if (seen_ && std::fabs(now.azimuth - last_azimuth_) > kMovedDeg) last_moved_ = Clock::now();
    last_azimuth_ = now.azimuth;
    seen_ = true;
    if (target_ && (apart(now.azimuth, *target_) <= kArrivedWithinDeg ||
                    Clock::now() - last_moved_ > kStandsStillAfter)) {
      target_.reset();
    }
  }

  // The rotator gone: no turn under way, and the antenna not seen since.
  void lose_sight() {
    target_.reset();
    seen_ = false;
  }

  std::optional<double> target() const { return target_; }

 private:
  std::optional<double> target_;
  Clock::time_point last_moved_;
  // A flag rather than an optional: GCC 12's Release build takes one for
  // maybe read uninitialised.
  bool seen_ = false;
  double last_azimuth_ = 0;
};

}  // namespace

// What the rotator's thread and the program share.
struct HamlibRotator::Shared : DeviceThreadState {
  LatestReading<RotatorReading> latest;
  std::optional<double> asked;  // a turn not yet sent

  std::optional<double> take_asked() {
    const std::lock_guard lock(mutex);
    return std::exchange(asked, std::nullopt);
  }

  void publish(std::optional<RotatorReading> fresh) {
    const std::lock_guard lock(mutex);
    latest.take(fresh);
  }

  // Where the antenna stands, after the turn asked for since the last
  // reading has been sent; nothing when the rotator does not answer.
  std::optional<Position> read_and_turn(OpenRotator& rot, Turn& turn) {
    const std::optional<Position> now = rot.position();
    if (!now) return std::nullopt;
    const std::optional<double> turn_to = take_asked();
    if (!turn_to) return now;
    turn.begin(rot.turn(*turn_to, *now) ? turn_to : std::nullopt);
    return rot.position();
  }

  void run(const RotatorChoice& choice) {
    std::unique_ptr<OpenRotator> rot;
    Turn turn;
    for (;;) {
      if (!rot) rot = OpenRotator::open(choice);
      const std::optional<Position> now = rot ? read_and_turn(*rot, turn) : std::nullopt;
      if (!now) {
        // Opened again a little later, with no turn under way nor asked for.
        rot.reset();
        turn.lose_sight();
        take_asked();
        publish(std::nullopt);
        if (!wait(kOpenAgainAfter)) return;
        continue;
      }
      turn.seen(*now);
      publish(RotatorReading{now->azimuth, turn.target()});
      if (!wait(turn.target() ? kReadWhileTurning : kReadEvery,
                [this] { return asked.has_value(); })) {
        return;
      }
    }
  }
};

HamlibRotator::HamlibRotator(RotatorChoice choice) : shared_(std::make_shared<Shared>()) {
  rig_set_debug(RIG_DEBUG_NONE);
  start_device_thread<Shared>(shared_,
                              [choice = std::move(choice)](Shared& shared) { shared.run(choice); });
}

HamlibRotator::~HamlibRotator() {
  stop_device_thread(*shared_, kStopWait);
}

bool HamlibRotator::knows_model(int model) {
  rig_set_debug(RIG_DEBUG_NONE);
  rot_load_all_backends();
  return rot_get_caps(model) != nullptr;
}

std::optional<RotatorReading> HamlibRotator::reading() {
  const std::lock_guard lock(shared_->mutex);
  return shared_->latest.within(kReadingLasts);
}

void HamlibRotator::turn_to(double azimuth_deg) {
  const std::lock_guard lock(shared_->mutex);
  // A rotator out of reach turns nowhere, also when it is back.
  if (!shared_->latest.within(kReadingLasts)) return;
  shared_->asked = std::fmod(std::fmod(azimuth_deg, kFullCircle) + kFullCircle, kFullCircle);
  shared_->wake_up();
}

}  // namespace platform
