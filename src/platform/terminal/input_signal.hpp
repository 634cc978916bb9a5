#pragma once

#include <fcntl.h>
#include <signal.h>

#include <array>
#include <optional>

namespace platform {

// Knows without a system call whether the terminal may have sent anything
// since a look found nothing: the terminal signals whenever input arrives,
// to this thread only, and the handler raises a flag; a resize
// (SIGWINCH) raises it too, after ncurses' own handler has run, so that a
// look comes and finds the resize. Where the signal cannot be had, the flag
// stays up and every look is made. Only one may exist at a time.
class InputSignal {
 public:
  explicit InputSignal(int tty_fd);
  ~InputSignal();
  InputSignal(const InputSignal&) = delete;
  InputSignal& operator=(const InputSignal&) = delete;

  // The terminal file's status flags before it was made to signal; nothing
  // when it was not.
  std::optional<int> flags_before() const;

  bool raised() const;
  // Before a look: input that arrives from now on raises the flag again.
  void lower();
  // After a look that found something: more may be waiting behind it.
  void raise();

  // Holds the signal back while ncurses reads or writes, so that it never
  // cuts short ncurses' wait for the rest of a key's sequence, nor a write;
  // it comes when this ends.
  class Held {
   public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    sigset_t previous_{};
  };

 private:
  int fd_;
  int flags_ = -1;  // the file's status flags before; -1 when not taken over
  f_owner_ex owner_{};
  std::array<struct sigaction, 2> previous_{};  // of the input signals
};

}  // namespace platform
