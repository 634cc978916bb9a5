#pragma once

// The framed panel below the operating aids that helps with the call: while
// the call is typed, the calls of the log and the history that contain it;
// once it is taken, the locators known for it. Its heading says whether
// suggestions are on.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contest/history/known_locators.hpp"
#include "platform/text_page.hpp"

namespace tui {
struct Ui;
}

namespace contest {

inline constexpr platform::Rect kCallFrame = {47, 18, 79, 23};

// A call of the partial-call check; bands it was worked on in this log, if any.
struct PanelCall {
  std::string call;
  std::vector<uint16_t> bands;
  bool operator==(const PanelCall&) const = default;
};

// Where the locators shown for a call come from.
enum class KnownFrom { log, history };

class CallPanel {
 public:
  explicit CallPanel(tui::Ui& ui) : ui_(ui) {}

  // On the form's level of the window stack, like the aids panel.
  void draw(bool suggestions_on);
  void show_suggestions(bool on);
  // As many of the calls as fit, in their order.
  void show_partial(std::string_view typed, const std::vector<PanelCall>& calls);
  void show_known(std::string_view call, const KnownLocators& known, KnownFrom from);
  // A note in the panel's rows, its words wrapped; it stays until the panel shows something else.
  void show_note(std::string_view text);
  void clear();

  // How many calls the partial check needs at most to fill the panel.
  static constexpr size_t kMostCalls = 30;

 private:
  void write_heading(std::string_view text);
  void write_row(int row, std::string_view cp437);
  void write_rows(const std::vector<std::string>& lines);

  tui::Ui& ui_;
  bool suggestions_on_ = true;
  std::string heading_;
};

}  // namespace contest
