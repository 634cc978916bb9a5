#include "platform/network/udp_sender.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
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
// The refusal of the last datagram sent is looked for this long after it.
constexpr auto kRefusalWait = std::chrono::seconds(1);
constexpr auto kStopWait = std::chrono::milliseconds(500);

// Whether the peer refused a datagram sent before (an ICMP "port
// unreachable" kept on the socket); reading it clears it.
bool refused_before(int fd) {
  int error = 0;
  socklen_t size = sizeof error;
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == ECONNREFUSED;
}

}  // namespace

struct UdpSender::Shared : DeviceThreadState {
  std::deque<std::string> queue;
  unsigned long failures = 0;

  // A refusal comes back after its datagram, with the next send or on the
  // socket while it waits: each one counts, the datagram after it is sent
  // all the same, and the last one is looked for a moment after it went.
  void run(const std::string& host, const std::string& port) {
    int fd = -1;
    bool unconfirmed = false;  // the last datagram sent may yet be refused
    const auto count_failure = [this] {
      const std::lock_guard lock(mutex);
      ++failures;
    };
    for (;;) {
      std::string payload;
      {
        std::unique_lock lock(mutex);
        const bool woken = changed.wait_for(lock, unconfirmed ? kRefusalWait : kIdleWait,
                                            [this] { return stopping || !queue.empty(); });
        if (!woken || queue.empty()) {
          lock.unlock();
          if (unconfirmed && fd >= 0 && refused_before(fd)) count_failure();
          unconfirmed = false;
          if (stopping) break;
          continue;
        }
        payload = std::move(queue.front());
        queue.pop_front();
      }
      if (fd < 0) fd = connected_socket(host, port);
      if (fd >= 0 && refused_before(fd)) count_failure();
      const auto send = [&] {
        return ::send(fd, payload.data(), payload.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(payload.size());
      };
      bool sent = fd >= 0 && send();
      // The refusal of the one before, come in between: this one is still to go.
      if (!sent && fd >= 0 && errno == ECONNREFUSED) {
        count_failure();
        sent = send();
      }
      unconfirmed = sent;
      if (!sent) {
        // Looked up and connected again for the next one: the address may have changed.
        if (fd >= 0) ::close(std::exchange(fd, -1));
        count_failure();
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
