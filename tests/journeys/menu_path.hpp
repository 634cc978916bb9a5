#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journeys/tmux_session.hpp"

namespace journeys {

inline constexpr const char* kMainMenuPrompt = " Please enter your choice !";
inline constexpr const char* kVhfEntry = " enter data for Vhf test and make contest-log";

// Starts the program (with its arguments) and goes through the welcome
// window and the main menu's contest entry; the contest menu (or its
// configuration warning) comes next.
inline void open_contest_menu(TmuxSession& session,
                              const std::vector<std::string>& arguments = {}) {
  session.start(ZEPRAN_BINARY, arguments);
  ASSERT_TRUE(session.wait_for("Welcome"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
  session.press({"m", "Enter"});
}

// On from there into the VHF entry's editor.
inline void open_vhf_editor(TmuxSession& session, const std::vector<std::string>& arguments = {}) {
  open_contest_menu(session, arguments);
  ASSERT_TRUE(session.wait_for(kVhfEntry));
  session.press({"v", "Enter"});
}

// Starts the program with the arguments and goes into the VHF editor of a new log.
inline ::testing::AssertionResult open_new_vhf_log(TmuxSession& session,
                                                   const std::vector<std::string>& arguments = {}) {
  session.start(ZEPRAN_BINARY, arguments);
  if (auto shown = session.wait_for("Welcome"); !shown) return shown;
  session.press({"Enter"});
  if (auto shown = session.wait_for(kMainMenuPrompt); !shown) return shown;
  session.press({"m", "Enter"});
  if (auto shown = session.wait_for(kVhfEntry); !shown) return shown;
  session.press({"v", "Enter"});
  return session.shows(5, 10, "QSO to bee entered, new log");
}

}  // namespace journeys
