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

namespace detail {

void start_detached(std::function<void()> body) {
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  std::thread(std::move(body)).detach();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void mark_stopped(DeviceThreadState& state) {
  const std::lock_guard lock(state.mutex);
  state.stopped = true;
  state.changed.notify_all();
}

}  // namespace detail
}  // namespace platform
