#include "contest/editor/call_panel.hpp"

#include "contest/log/date_text.hpp"
#include "contest/log/qso_dates.hpp"
#include "platform/number_format.hpp"
#include "platform/word_lines.hpp"
#include "station/bilingual.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

constexpr int kHeadingRow = kCallFrame.top + 1;
constexpr int kFirstRow = kHeadingRow + 1, kLastRow = kCallFrame.bottom - 1;
// After a blank, and one column short of the interior, so that no line
// scrolls its one-row window.
constexpr size_t kLineLength = kCallFrame.right - kCallFrame.left - 3;

constexpr station::Bilingual kCallsWith = {"Calls with ", "Anrop med "};
constexpr station::Bilingual kKnownAt = {" known at", " känd i"};
constexpr station::Bilingual kSuggestionsOn = {"F2 on", "F2 på"};
constexpr station::Bilingual kSuggestionsOff = {"F2 off", "F2 av"};
constexpr station::Bilingual kFromLog = {"log", "logg"};
constexpr station::Bilingual kFromHistory = {"hist", "hist"};
constexpr station::Bilingual kTooOld = {">5 yr", ">5 år"};
constexpr station::Bilingual kHome = {"home ", "hemma "};

std::string marked(const PanelCall& call) {
  if (call.bands.empty()) return call.call;
  std::string text = call.call + "(";
  for (size_t i = 0; i < call.bands.size(); ++i) {
    if (i > 0) text += ',';
    text += platform::format_integer(call.bands[i], 0);
  }
  return text + ")";
}

}  // namespace

void CallPanel::draw(bool suggestions_on) {
  {
    tui::ConsoleKept kept(ui_.screen());
    tui::use_window_colours(ui_);
    tui::draw_frame(ui_.screen(), kCallFrame.left, kCallFrame.top, kCallFrame.right,
                    kCallFrame.bottom);
  }
  suggestions_on_ = suggestions_on;
  clear();
}

void CallPanel::show_suggestions(bool on) {
  suggestions_on_ = on;
  write_heading(heading_);
}

void CallPanel::write_row(int row, std::string_view cp437) {
  tui::write_panel_row(ui_, kCallFrame, row, cp437);
}

void CallPanel::write_heading(std::string_view text) {
  heading_ = std::string(text);
  const std::string state = station::in_language(
      ui_.settings.language, suggestions_on_ ? kSuggestionsOn : kSuggestionsOff);
  std::string line = heading_.substr(0, kLineLength - state.size() - 1);
  line.resize(kLineLength - state.size(), ' ');
  write_row(kHeadingRow, line + state);
}

void CallPanel::write_rows(const std::vector<std::string>& lines) {
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    const size_t i = static_cast<size_t>(row - kFirstRow);
    write_row(row, i < lines.size() ? lines[i] : "");
  }
}

void CallPanel::show_partial(std::string_view typed, const std::vector<PanelCall>& calls) {
  write_heading(station::in_language(ui_.settings.language, kCallsWith) + std::string(typed));
  std::vector<std::string> lines(1);
  for (const auto& call : calls) {
    const std::string text = marked(call);
    if (!lines.back().empty() && lines.back().size() + 1 + text.size() > kLineLength) {
      if (lines.size() == static_cast<size_t>(kLastRow - kFirstRow + 1)) break;
      lines.emplace_back();
    }
    if (lines.back().size() + text.size() + (lines.back().empty() ? 0 : 1) > kLineLength) break;
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += text;
  }
  write_rows(lines);
}

void CallPanel::show_known(std::string_view call, const KnownLocators& known, KnownFrom from) {
  const auto language = ui_.settings.language;
  write_heading(known.shown.empty() ? ""
                                    : std::string(call) + station::in_language(language, kKnownAt));
  std::vector<std::string> lines;
  for (const auto& locator : known.shown) {
    std::string line = locator.home ? station::in_language(language, kHome) : "";
    line += locator.locator;
    line.resize(line.size() + 7 - locator.locator.size(), ' ');
    line += iso_date(locator.date);
    line += ' ';
    line += station::in_language(language, from == KnownFrom::log ? kFromLog : kFromHistory);
    if (!locator.suggestible) {
      line += ' ';
      line += station::in_language(language, kTooOld);
    }
    lines.push_back(line);
  }
  write_rows(lines);
}

void CallPanel::show_note(std::string_view text) {
  write_heading("");
  write_rows(platform::word_lines(text, kLineLength));
}

void CallPanel::clear() {
  write_heading("");
  write_rows({});
}

}  // namespace contest
