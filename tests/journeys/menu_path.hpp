#pragma once

#include <gtest/gtest.h>

#include "journeys/tmux_session.hpp"

namespace journeys {

inline constexpr const char* kMainMenuPrompt = " Please enter your choice !";
inline constexpr const char* kVhfEntry = " enter data for Vhf test and make contest-log";

// Starts the program and goes through the welcome window and the main menu's
// contest entry; the contest menu (or its configuration warning) comes next.
inline void open_contest_menu(TmuxSession& session) {
  session.start(ZEPRAN_BINARY);
  ASSERT_TRUE(session.wait_for("Welcome"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
  session.press({"m", "Enter"});
}

// On from there into the VHF entry's editor.
inline void open_vhf_editor(TmuxSession& session) {
  open_contest_menu(session);
  ASSERT_TRUE(session.wait_for(kVhfEntry));
  session.press({"v", "Enter"});
}

}  // namespace journeys
