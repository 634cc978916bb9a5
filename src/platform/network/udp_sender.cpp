#include "platform/network/udp_sender.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/device_thread.hpp"
#include "platform/network/connected_socket.hpp"

namespace platform {
namespace {

// More than this many datagrams waiting: the network is gone, and the newest count as failed.
constexpr size_t kMostQueued = 1000;
constexpr auto kIdleWait = std::chrono::seconds(60);
constexpr auto kStopWait = std::chrono::milliseconds(500);

}  // namespace

struct UdpSender::Shared : DeviceThreadState {
  std::deque<std::string> queue;
  unsigned long failures = 0;

  void run(const std::string& host, const std::string& port) {
    int fd = -1;
    for (;;) {
      std::string payload;
      {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, kIdleWait, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) {
          if (stopping) break;
          continue;
        }
        payload = std::move(queue.front());
        queue.pop_front();
      }
      if (fd < 0) fd = connected_socket(host, port);
      const bool sent = fd >= 0 && ::send(fd, payload.data(), payload.size(), MSG_NOSIGNAL) ==
                                       static_cast<ssize_t>(payload.size());
      if (!sent) {
        // Looked up and connected again for the next one: the address may have changed.
        if (fd >= 0) ::close(std::exchange(fd, -1));
        const std::lock_guard lock(mutex);
        ++failures;
      }
    }
    if (fd >= 0) ::close(fd);
  }
};

UdpSender::UdpSender(std::string host, std::string port) : shared_(std::make_shared<Shared>()) {
  start_device_thread<Shared>(shared_, [host = std::move(host), port = std::move(port)](
                                           Shared& shared) { shared.run(host, port); });
}

UdpSender::~UdpSender() {
  stop_device_thread(*shared_, kStopWait);
}

void UdpSender::send(std::string payload) {
  const std::lock_guard lock(shared_->mutex);
  if (shared_->queue.size() >= kMostQueued) {
    ++shared_->failures;
    return;
  }
  shared_->queue.push_back(std::move(payload));
  shared_->wake_up();
}

unsigned long UdpSender::failures() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->failures;
}

}  // namespace platform
