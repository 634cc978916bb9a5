#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "journeys/tmux_session.hpp"

namespace journeys {

// A journey through the real program in a session of its own: after each
// test the program has left no sanitizer report and written nothing on stderr.
class JourneyTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // A file of the program's current directory, as it is; nothing when missing.
  std::string file(const char* name) const;
  // Each text typed (nothing for an empty one), then Enter.
  void enter(std::initializer_list<const char*> texts);
  // Esc, and a wait until the screen shows it taken, so that the next key is
  // never read with it as one Alt key.
  void escape();
  // The editor of the log folder without suggestions, as F2 leaves it:
  // every field is typed, as the forms of the screens have it.
  void suggestions_off() const;
  // Waits until the check holds (a file's bytes, say), looking again and
  // again until the deadline: the program may take its time under load.
  ::testing::AssertionResult eventually(std::string_view what, const std::function<bool()>& holds,
                                        TmuxSession::Duration patience = TmuxSession::kPatience);

  TmuxSession session;
};

}  // namespace journeys
