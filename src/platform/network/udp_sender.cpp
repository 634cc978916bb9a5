#include "platform/network/udp_sender.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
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

// The socket to the peer, looked up and connected when a datagram is to go
// (again after a failure: the address may have changed). A refusal comes
// back after its datagram, with the next send or on the socket while it
// waits: each one counts, and the datagram after it is sent all the same.
class PeerSocket {
 public:
  PeerSocket(const std::string& host, const std::string& port) : host_(host), port_(port) {}
  ~PeerSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  PeerSocket(const PeerSocket&) = delete;
  PeerSocket& operator=(const PeerSocket&) = delete;

  // Whether the last datagram sent may yet be refused.
  bool unconfirmed() const { return unconfirmed_; }

  // Whether the last datagram sent was refused; looked for once.
  bool last_refused() {
    return std::exchange(unconfirmed_, false) && fd_ >= 0 && refused_before(fd_);
  }

  // Sends one datagram; gives the failures it met: a refusal of the one
  // before, and this one not sent.
  unsigned send(const std::string& payload) {
    unsigned failures = 0;
    if (fd_ < 0) fd_ = connected_socket(host_, port_);
    if (fd_ >= 0 && refused_before(fd_)) ++failures;
    bool sent = fd_ >= 0 && send_once(payload);
    // The refusal of the one before, come in between: this one is still to go.
    if (!sent && fd_ >= 0 && errno == ECONNREFUSED) {
      ++failures;
      sent = send_once(payload);
    }
    unconfirmed_ = sent;
    if (!sent) {
      if (fd_ >= 0) ::close(std::exchange(fd_, -1));
      ++failures;
    }
    return failures;
  }

 private:
  bool send_once(const std::string& payload) const {
    return ::send(fd_, payload.data(), payload.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(payload.size());
  }

  const std::string& host_;
  const std::string& port_;
  int fd_ = -1;
  bool unconfirmed_ = false;
};

}  // namespace

struct UdpSender::Shared : DeviceThreadState {
  std::deque<std::string> queue;
  unsigned long failures = 0;

  void count_failures(unsigned count) {
    if (count == 0) return;
    const std::lock_guard lock(mutex);
    failures += count;
  }

  // What a wait for the next datagram ended with.
  struct Waited {
    std::optional<std::string> payload;  // nothing after a while without one
    bool stopping = false;
  };

  // The last datagram sent is looked for a refusal a moment after it went.
  Waited next_payload(bool unconfirmed) {
    std::unique_lock lock(mutex);
    const bool woken = changed.wait_for(lock, unconfirmed ? kRefusalWait : kIdleWait,
                                        [this] { return stopping || !queue.empty(); });
    if (!woken || queue.empty()) return {std::nullopt, stopping};
    Waited waited{std::move(queue.front()), stopping};
    queue.pop_front();
    return waited;
  }

  // Whatever is queued goes before the thread stops.
  void run(const std::string& host, const std::string& port) {
    PeerSocket peer(host, port);
    for (;;) {
      const Waited waited = next_payload(peer.unconfirmed());
      if (waited.payload) {
        count_failures(peer.send(*waited.payload));
        continue;
      }
      if (peer.last_refused()) count_failures(1);
      if (waited.stopping) return;
    }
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
