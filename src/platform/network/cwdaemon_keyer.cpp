#include "platform/network/cwdaemon_keyer.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/device_thread.hpp"
#include "platform/morse_timing.hpp"
#include "platform/network/connected_socket.hpp"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::string_view kSpeedRequest =
    "\x1b"
    "2";
constexpr std::string_view kReplyRequest =
    "\x1b"
    "h";
constexpr std::string_view kAbortRequest =
    "\x1b"
    "4";
// The tag of a message's reply: this and the message's number.
constexpr std::string_view kTagPrefix = "zepran";

// Asked whether it is there this often while idle, and while gone.
constexpr auto kAskEvery = std::chrono::seconds(5);
constexpr auto kAskAgainAfter = std::chrono::seconds(2);
constexpr auto kAnswerWithin = milliseconds(1000);
// A message's reply may come this much later than its Morse lasts.
constexpr auto kReplyGrace = milliseconds(2000);
constexpr auto kStopWait = milliseconds(500);
constexpr size_t kLongestReply = 256;

struct Message {
  std::string text;
  int wpm = 0;
};

}  // namespace

struct CwdaemonKeyer::Shared : DeviceThreadState {
  // The thread's wake-up: readable while a request waits.
  const int wake_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  KeyerState state = KeyerState::gone;
  std::deque<Message> messages;
  bool abort = false;

  ~Shared() {
    if (wake_fd >= 0) ::close(wake_fd);
  }

  // With the mutex held.
  void wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_fd, &one, sizeof one);
  }

  void run(const std::string& host, const std::string& port) {
    Thread thread(*this, host, port);
    thread.run();
  }

  // The thread's own view of the daemon.
  struct Thread {
    Thread(Shared& shared_state, const std::string& host_name, const std::string& port_name)
        : shared(shared_state), host(host_name), port(port_name) {}

    Shared& shared;
    const std::string& host;
    const std::string& port;
    int fd = -1;
    unsigned long last_tag = 0;
    std::optional<Clock::time_point> reply_due;   // of the last message sent
    Clock::time_point busy_until;                 // when its Morse should end
    std::optional<Clock::time_point> answer_due;  // of the question whether it is there
    Clock::time_point next_question = Clock::now();

    // What the program asked for since the thread last looked.
    struct Asked {
      std::deque<Message> messages;
      bool abort = false;
    };

    // Nothing once the thread is to stop.
    std::optional<Asked> take_asked() {
      const std::lock_guard lock(shared.mutex);
      if (shared.stopping) return std::nullopt;
      Asked asked{std::exchange(shared.messages, {}), std::exchange(shared.abort, false)};
      uint64_t count = 0;
      [[maybe_unused]] const ssize_t read = ::read(shared.wake_fd, &count, sizeof count);
      return asked;
    }

    void run() {
      while (std::optional<Asked> asked = take_asked()) {
        if (fd < 0) fd = connected_socket(host, port);
        if (asked->abort) {
          reply_due.reset();
          if (request(kAbortRequest)) publish(KeyerState::idle);
        }
        for (const Message& message : asked->messages) send(message);
        if (!reply_due && !answer_due && Clock::now() >= next_question) ask_whether_there();
        wait_for_answer();
        check_deadlines();
      }
      if (fd >= 0) ::close(fd);
    }

    bool request(std::string_view bytes) {
      if (fd >= 0 && ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                         static_cast<ssize_t>(bytes.size())) {
        return true;
      }
      gone();
      return false;
    }

    void send(const Message& message) {
      const std::string tag = std::string(kTagPrefix) + std::to_string(++last_tag);
      if (!request(std::string(kSpeedRequest) + std::to_string(message.wpm)) ||
          !request(std::string(kReplyRequest) + tag) || !request(message.text)) {
        return;
      }
      const Clock::time_point now = Clock::now();
      busy_until = std::max(busy_until, now) + morse_duration(message.text, message.wpm);
      reply_due = busy_until + kReplyGrace;
    }

    // An abort is answered only while a reply is asked for; it keys nothing.
    void ask_whether_there() {
      if (request(std::string(kReplyRequest) + std::string(kTagPrefix)) && request(kAbortRequest)) {
        answer_due = Clock::now() + kAnswerWithin;
      }
    }

    void wait_for_answer() {
      const Clock::time_point now = Clock::now();
      Clock::time_point until = next_question;
      if (reply_due) until = std::min(until, *reply_due);
      if (answer_due) until = std::min(until, *answer_due);
      const auto timeout = std::chrono::duration_cast<milliseconds>(until - now).count() + 1;
      std::array<pollfd, 2> fds = {pollfd{shared.wake_fd, POLLIN, 0}, pollfd{fd, POLLIN, 0}};
      if (::poll(fds.data(), fd >= 0 ? 2 : 1, static_cast<int>(std::max<long>(timeout, 0))) <= 0) {
        return;
      }
      if (fd >= 0 && (fds[1].revents & (POLLIN | POLLERR)) != 0) take_reply();
    }

    void take_reply() {
      std::array<char, kLongestReply> reply{};
      const ssize_t got = ::recv(fd, reply.data(), reply.size(), MSG_DONTWAIT);
      if (got < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK) gone();
        return;
      }
      std::string_view text(reply.data(), static_cast<size_t>(got));
      while (text.ends_with('\n') || text.ends_with('\r')) text.remove_suffix(1);
      answer_due.reset();
      next_question = Clock::now() + kAskEvery;
      if (text.starts_with('h') &&
          text.substr(1) == std::string(kTagPrefix) + std::to_string(last_tag)) {
        reply_due.reset();
      }
      publish(reply_due ? KeyerState::sending : KeyerState::idle);
    }

    void check_deadlines() {
      const Clock::time_point now = Clock::now();
      if ((reply_due && now > *reply_due) || (answer_due && now > *answer_due)) gone();
    }

    void gone() {
      if (fd >= 0) ::close(std::exchange(fd, -1));
      reply_due.reset();
      answer_due.reset();
      next_question = Clock::now() + kAskAgainAfter;
      publish(KeyerState::gone);
    }

    void publish(KeyerState now) {
      const std::lock_guard lock(shared.mutex);
      // A message or a stop asked for meanwhile is what the state says until it is done.
      if (now != KeyerState::gone && (shared.abort || !shared.messages.empty())) return;
      shared.state = now;
    }
  };
};

CwdaemonKeyer::CwdaemonKeyer(std::string host, std::string port)
    : shared_(std::make_shared<Shared>()) {
  start_device_thread<Shared>(shared_, [host = std::move(host), port = std::move(port)](
                                           Shared& shared) { shared.run(host, port); });
}

CwdaemonKeyer::~CwdaemonKeyer() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wake();
  }
  stop_device_thread(*shared_, kStopWait);
}

KeyerState CwdaemonKeyer::state() {
  const std::lock_guard lock(shared_->mutex);
  return shared_->state;
}

void CwdaemonKeyer::send(std::string text, int wpm) {
  const std::lock_guard lock(shared_->mutex);
  if (text.empty() || shared_->state == KeyerState::gone) return;
  shared_->messages.push_back({std::move(text), wpm});
  shared_->state = KeyerState::sending;
  shared_->wake();
}

void CwdaemonKeyer::stop() {
  const std::lock_guard lock(shared_->mutex);
  shared_->messages.clear();
  shared_->abort = true;
  if (shared_->state == KeyerState::sending) shared_->state = KeyerState::idle;
  shared_->wake();
}

}  // namespace platform
