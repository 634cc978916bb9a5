#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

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
  // Esc, and a pause so that the next key is not read as an Alt key.
  void escape();
  // The editor of the log folder without suggestions, as F2 leaves it:
  // every field is typed, as the forms of the screens have it.
  void suggestions_off() const;

  TmuxSession session;
};

}  // namespace journeys
