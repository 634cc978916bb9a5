#pragma once

// A device served by a thread of its own (the rig, the rotator, the network),
// so that the program never waits on it.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace platform {

// What a device's thread and the program share. The thread holds it too, so
// that a thread left running at the end never touches freed memory.
struct DeviceThreadState {
  std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;
  bool stopped = false;

  // Waits the period, or until woken with wake_up() when `woken` (tested
  // with the mutex held) holds; false once the thread is to stop. Called
  // without the mutex.
  bool wait(std::chrono::steady_clock::duration period, const std::function<bool()>& woken = {});
  // With the mutex held: the thread's wait looks at `woken` again.
  void wake_up() { changed.notify_all(); }
};

// A device's latest reading and when it came; kept with the state's mutex held.
template <typename Reading>
struct LatestReading {
  std::optional<Reading> value;
  std::chrono::steady_clock::time_point taken;

  void take(std::optional<Reading> fresh) {
    value = std::move(fresh);
    taken = std::chrono::steady_clock::now();
  }
  // Nothing when it is older than `lasts`: the device has stopped answering.
  std::optional<Reading> within(std::chrono::steady_clock::duration lasts) const {
    if (std::chrono::steady_clock::now() - taken > lasts) return std::nullopt;
    return value;
  }
};

// Runs work on the state in a thread that takes no signal: the program's
// own go to its main thread, and a write to a device that has gone fails
// with EPIPE instead of ending the program. The state is marked stopped
// when work returns.
template <typename State>
void start_device_thread(const std::shared_ptr<State>& state, std::function<void(State&)> work);

// Asks the thread to stop and waits for it at most `patience`; a call to the
// device that hangs is left to end with the program.
void stop_device_thread(DeviceThreadState& state, std::chrono::milliseconds patience);

// A thread that takes no signal, nor do the threads it starts (a sound
// library's): the program's own signals must reach its main thread.
std::jthread start_without_signals(std::function<void(std::stop_token)> body);

namespace detail {
void start_detached(std::function<void()> body);
void mark_stopped(DeviceThreadState& state);
}  // namespace detail

template <typename State>
void start_device_thread(const std::shared_ptr<State>& state, std::function<void(State&)> work) {
  detail::start_detached([state, work = std::move(work)] {
    work(*state);
    detail::mark_stopped(*state);
  });
}

}  // namespace platform
