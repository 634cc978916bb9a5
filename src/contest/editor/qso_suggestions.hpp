#pragma once

// Suggested values in a new QSO: the clock's time, the mode's usual report
// with the band's next serial, the usual report received (a short number
// typed there is the serial received), and the locator the log or the call
// history knows for the call; each drawn in its field in a colour of its own
// until the operator types or takes it with Enter. A stored QSO is never
// given one. One key switches them off and on, and
// the switch is remembered in the log folder. Every QSO stored is learned by
// the call history, off the store's way; the call panel shows the
// partial-call check and the locators known for a call, and a fault of the
// history as a note that waits for no key.

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "contest/editor/call_panel.hpp"
#include "contest/editor/log_suggestions.hpp"
#include "contest/editor/worked_calls.hpp"
#include "contest/history/call_history.hpp"
#include "contest/history/history_learner.hpp"
#include "contest/history/partial_calls.hpp"
#include "contest/log/log_change.hpp"
#include "contest/log/qso_record.hpp"
#include "station/bilingual.hpp"
#include "station/program_files.hpp"

namespace tui {
struct Ui;
}

namespace contest {

// What suggestions draw on beyond the log, kept for the program's run.
class StationLog;

struct EditorSources {
  CallHistory* history = nullptr;  // none: no history was asked for
  StationLog* station = nullptr;   // none: no station log (--station)
  // The history's calls, loaded from the start on, while the title runs; none without a history.
  std::shared_future<PartialCalls> history_calls;
  bool history_fault_told = false;  // a fault of the history is said once a run
};

using station::kSuggestionsFileName;

// Which QSO the form holds, as the suggestions see it: a stored one gets none;
// a new one all; one just inserted with F10 all but the time and the serial.
enum class FormQso { stored, fresh, inserted };

class QsoSuggestions : public LogListener {
 public:
  // The log's variant decides whether its first QSO is offered a serial; the
  // calls of the log come from `worked`, which hears the log's changes itself.
  QsoSuggestions(tui::Ui& ui, EditorSources& sources, LogVariant variant,
                 const WorkedCalls& worked);

  // Reads the remembered switch, draws the call panel and notes once a run
  // that the history cannot be used.
  void open();
  // The log's suggestions follow the log; the call history learns each QSO
  // stored or corrected.
  void log_changed(const LogChange& change) override;

  bool on() const { return on_; }
  // The suggestion for the field on `row`; nothing for a field that gets
  // none, or while they are off.
  std::optional<std::string> for_field(const QsoRecord& form, int row,
                                       FormQso qso = FormQso::fresh) const;
  // What a field that Enter passes over, on its way to the next field that
  // needs typing, takes when the QSO is stored: a suggested time, sent report
  // or locator, and the mode as it stands (an empty text keeps it); nothing
  // for a field that needs typing (the call, the received report, the notes,
  // one without a suggestion), and for every field while they are off.
  std::optional<std::string> passed_over(const QsoRecord& form, int row, FormQso qso) const;
  // What Enter takes into the field on `row` of a new QSO for the typed
  // text: the suggestion drawn when nothing is typed, the received report's
  // rule (received_report) in that field, else the text as typed.
  std::string taken(const QsoRecord& form, int row, const std::string& typed) const;
  // The locator the path on the aids panel is measured to: the form's, else the suggested one.
  std::string locator_for_path(const QsoRecord& form, FormQso qso) const;

  // The suggestion of a field passed over and not taken yet, drawn in its
  // colour on the window's background.
  void show_passed(int row, std::string_view text);
  // A field is about to be read, cleared: nothing of a suggestion is drawn in it yet.
  void start_reading() {
    drawn_row_.reset();
    partial_shown_.reset();
  }
  // The suggestion drawn in the field on `row` while nothing is typed there.
  std::optional<std::string> shown(int row) const {
    if (row != drawn_row_ || drawn_.empty()) return std::nullopt;
    return drawn_;
  }
  // Keeps the field being read right while it waits for a key: the
  // suggestion shows while nothing is typed (the time follows the clock),
  // and the call field's partial-call check follows every key.
  void while_reading(const QsoRecord& form, int row, FormQso qso, std::string_view typed);
  // What the call panel shows once a field has been read or the form changed.
  void show_call_aid(const QsoRecord& form);

  // Switches them off and on while a field is read; the field's suggestion
  // follows at the next while_reading.
  void toggle();

 private:
  void learn(const QsoRecord& record);
  std::chrono::year_month_day today() const;
  std::optional<std::string> known_locator(std::string_view call) const;
  // The history's calls once loaded; nothing without them.
  const PartialCalls* history_calls() const;
  KnownLocators history_locators(std::string_view call) const;
  void draw_suggestion(int row, std::string_view text);
  void tell_history_fault();
  void tell_learning_fault();
  void tell_history_fault_of(HistoryFault fault);
  void show_fault(const station::Bilingual& wrong, const station::Bilingual& follows);
  void remember_switch();

  tui::Ui& ui_;
  EditorSources& sources_;
  const bool first_serial_;
  LogSuggestions log_;
  const WorkedCalls& worked_;
  CallPanel panel_;
  bool on_ = true;
  // The field whose suggestion is drawn, and what it shows.
  std::optional<int> drawn_row_;
  std::string drawn_;
  std::optional<std::string> partial_shown_;
  bool note_shown_ = false;  // a note of the history's stays until a call is looked at
  std::optional<HistoryLearner> learner_;  // while the history can learn
};

}  // namespace contest
