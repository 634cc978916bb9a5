#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/keyer.hpp"

namespace platform {

// Morse through cwdaemon at HOST:PORT over UDP, by a thread of its own, with
// the requests of cwdaemon's manual: each message goes as its speed (ESC 2),
// a reply request (ESC h and a tag of its own) and the text, and is being
// sent until cwdaemon's reply with that tag comes back; a stop is an abort
// (ESC 4). While nothing is sent, a reply request and an abort are the
// question whether cwdaemon is there (it answers "break", keying nothing). A daemon that refuses,
// does not answer or does not reply in time is gone, and is asked again a little later; a message
// sent while it is gone is dropped.
class CwdaemonKeyer : public Keyer {
 public:
  CwdaemonKeyer(std::string host, std::string port);
  // Stops the thread; a lookup that hangs is left to end with the program.
  ~CwdaemonKeyer() override;
  CwdaemonKeyer(const CwdaemonKeyer&) = delete;
  CwdaemonKeyer& operator=(const CwdaemonKeyer&) = delete;

  std::string_view name() const override { return "cwdaemon"; }
  KeyerState state() override;
  void send(std::string text, int wpm) override;
  void stop() override;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
