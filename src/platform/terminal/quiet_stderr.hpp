#pragma once

namespace platform {

// Sends standard error to /dev/null while it lives and then puts it back.
// The sound and printing libraries write diagnostics there, some from their
// own threads at any time (an underrun on a loaded machine); on a full-screen
// terminal they would land on the screen.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // the real standard error; -1 when there was none
};

}  // namespace platform
