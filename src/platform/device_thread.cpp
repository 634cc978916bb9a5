#include "platform/device_thread.hpp"

#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace platform {

bool DeviceThreadState::wait(std::chrono::steady_clock::duration period,
                             const std::function<bool()>& woken) {
  std::unique_lock lock(mutex);
  changed.wait_for(lock, period, [&] { return stopping || (woken && woken()); });
  return !stopping;
}

void stop_device_thread(DeviceThreadState& state, std::chrono::milliseconds patience) {
  std::unique_lock lock(state.mutex);
  state.stopping = true;
  state.changed.notify_all();
  state.changed.wait_for(lock, patience, [&state] { return state.stopped; });
}

namespace {

// Makes the thread with every signal blocked, which it inherits.
template <typename Thread, typename Body>
Thread without_signals(Body body) {
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  Thread thread(std::move(body));
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

}  // namespace

std::jthread start_without_signals(std::function<void(std::stop_token)> body) {
  return without_signals<std::jthread>(std::move(body));
}

namespace detail {

void start_detached(std::function<void()> body) {
  without_signals<std::thread>(std::move(body)).detach();
}

void mark_stopped(DeviceThreadState& state) {
  const std::lock_guard lock(state.mutex);
  state.stopped = true;
  state.changed.notify_all();
}

}  // namespace detail
}  // namespace platform
