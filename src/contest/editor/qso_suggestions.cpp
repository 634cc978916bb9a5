#include "contest/editor/qso_suggestions.hpp"

#include <array>
#include <string>
#include <vector>

#include "contest/editor/qso_form.hpp"
#include "contest/editor/received_report.hpp"
#include "contest/history/history_import.hpp"
#include "contest/log/log_reader.hpp"
#include "contest/log/qso_dates.hpp"
#include "contest/scoring/aids_index.hpp"
#include "contest/station_log/station_log.hpp"
#include "platform/colours.hpp"
#include "platform/files/settings.hpp"
#include "platform/letter_case.hpp"
#include "station/bilingual.hpp"
#include "tui/messages.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

constexpr std::string_view kSwitchedOn = "suggestions on", kSwitchedOff = "suggestions off";

// A colour of their own on the field's background: light grey, or white
// where the station's text or field colour is light grey.
int suggestion_colour(const station::StationSettings& settings) {
  const int grey = platform::colour::light_grey;
  return settings.text_colour == grey || (settings.field_colour & 7) == grey
             ? platform::colour::white
             : grey;
}

// What a fault of the history means: what is wrong, and what follows.
struct FaultText {
  HistoryFault fault;
  station::Bilingual wrong;
  station::Bilingual follows;
};

constexpr station::Bilingual kWithoutIt = {"logging goes on without it",
                                           "loggningen går vidare utan den"};
constexpr std::array<FaultText, 6> kFaultTexts = {{
    {HistoryFault::no_folder,
     {"The call history has no folder:", "Anropshistoriken saknar mapp:"},
     kWithoutIt},
    {HistoryFault::locked,
     {"The call history is locked:", "Anropshistoriken är låst:"},
     kWithoutIt},
    {HistoryFault::read_only,
     {"The call history is read-only:", "Anropshistoriken är skrivskyddad:"},
     {"it learns nothing new", "den lär sig inget nytt"}},
    {HistoryFault::corrupt,
     {"The call history is damaged:", "Anropshistoriken är skadad:"},
     kWithoutIt},
    {HistoryFault::foreign,
     {"The call history is another program's:", "Anropshistoriken är ett annat programs:"},
     kWithoutIt},
    {HistoryFault::failed,
     {"The call history does not work:", "Anropshistoriken fungerar inte:"},
     kWithoutIt},
}};
// Locked while it learns, the history learns what waits once it is free.
constexpr FaultText kLearningWaits = {
    HistoryFault::locked,
    {"The call history is locked:", "Anropshistoriken är låst:"},
    {"what is logged is learned when it is free", "det loggade lärs in när den är fri"}};

}  // namespace

QsoSuggestions::QsoSuggestions(tui::Ui& ui, EditorSources& sources, LogVariant variant,
                               const WorkedCalls& worked)
    : ui_(ui),
      sources_(sources),
      first_serial_(offers_first_serial(variant)),
      log_(first_serial_),
      worked_(worked),
      panel_(ui) {
  if (sources_.history != nullptr && sources_.history->usable() &&
      sources_.history->fault() != HistoryFault::read_only) {
    learner_.emplace(sources_.history->file());
  }
}

void QsoSuggestions::open() {
  const auto lines = platform::read_setting(ui_.machine.files, kSuggestionsFileName);
  on_ = !lines || lines->empty() || lines->front() != kSwitchedOff;
  panel_.draw(on_);
  tell_history_fault();
}

void QsoSuggestions::log_changed(const LogChange& change) {
  if (change.kind == LogChange::Kind::loaded) {
    LogReader reader(ui_.machine.file_system);
    if (reader.open(change.log)) {
      log_.load(reader);
    } else {
      log_ = LogSuggestions(first_serial_);
    }
    return;
  }
  if (change.before) log_.remove(view_of(*change.before));
  if (change.after) log_.add(view_of(*change.after));
  if (change.after && change.kind != LogChange::Kind::inserted) learn(*change.after);
}

std::chrono::year_month_day QsoSuggestions::today() const {
  return std::chrono::year_month_day(
      std::chrono::floor<std::chrono::days>(ui_.machine.clock.now()));
}

KnownLocators QsoSuggestions::history_locators(std::string_view call) const {
  if (sources_.history == nullptr || !sources_.history->usable() || call.empty()) return {};
  const auto stored = sources_.history->entries_of(call);
  std::vector<LocatorSighting> sightings;
  sightings.reserve(stored.size());
  for (const auto& s : stored) {
    sightings.push_back({s.entry.call, s.entry.locator, s.entry.date, s.order});
  }
  return known_locators(platform::upper_cased(std::string(call)), sightings, today());
}

const PartialCalls* QsoSuggestions::history_calls() const {
  return sources_.history_calls.valid() ? &sources_.history_calls.get() : nullptr;
}

std::optional<std::string> QsoSuggestions::known_locator(std::string_view call) const {
  if (call.empty()) return std::nullopt;
  if (auto from_log = log_.known_locators(call, today()).suggested) return from_log;
  return history_locators(call).suggested;
}

std::optional<std::string> QsoSuggestions::for_field(const QsoRecord& form, int row,
                                                     FormQso qso) const {
  if (!on_ || qso == FormQso::stored) return std::nullopt;
  switch (row) {
    case form_row::time:
      if (qso == FormQso::inserted) return std::nullopt;
      return time_suggestion(ui_.machine.clock.now());
    case form_row::rst_sent: {
      if (qso == FormQso::inserted) return sent_report_suggestion(form.mode, std::nullopt);
      auto serial = log_.next_serial(form.band_mhz);
      // In a station the serial is the one claimed for this position.
      if (serial && sources_.station != nullptr) {
        serial = sources_.station->serial_for(form.band_mhz, *serial).serial;
      }
      return sent_report_suggestion(form.mode, serial);
    }
    case form_row::rst_received: {
      std::string usual = received_report("", form.mode, false);
      return usual.empty() ? std::nullopt : std::optional(usual);
    }
    case form_row::locator:
      return known_locator(form.call_sign);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> QsoSuggestions::passed_over(const QsoRecord& form, int row,
                                                       FormQso qso) const {
  if (!on_ || qso == FormQso::stored) return std::nullopt;
  switch (row) {
    case form_row::time:
    case form_row::rst_sent:
    case form_row::locator:
      return for_field(form, row, qso);
    case form_row::mode:
      return "";
    default:
      return std::nullopt;
  }
}

std::string QsoSuggestions::taken(const QsoRecord& form, int row, const std::string& typed) const {
  if (typed.empty()) return shown(row).value_or("");
  if (row != form_row::rst_received || !on_) return typed;
  return received_report(typed, form.mode, log_.next_serial(form.band_mhz).has_value());
}

std::string QsoSuggestions::locator_for_path(const QsoRecord& form, FormQso qso) const {
  if (!form.locator.empty()) return form.locator;
  return for_field(form, form_row::locator, qso).value_or("");
}

void QsoSuggestions::draw_suggestion(int row, std::string_view text) {
  tui::ConsoleKept kept(ui_.screen());
  auto& screen = ui_.screen();
  screen.set_window(form_field(row).area);
  screen.clear_window();
  if (!text.empty()) {
    screen.set_text_colour(suggestion_colour(ui_.settings));
    screen.write(text);
  }
  drawn_row_ = row;
  drawn_ = std::string(text);
}

void QsoSuggestions::show_passed(int row, std::string_view text) {
  tui::ConsoleKept kept(ui_.screen());
  tui::use_window_colours(ui_);
  auto& screen = ui_.screen();
  screen.set_window(form_field(row).area);
  screen.clear_window();
  screen.set_text_colour(suggestion_colour(ui_.settings));
  screen.write(text);
}

void QsoSuggestions::while_reading(const QsoRecord& form, int row, FormQso qso,
                                   std::string_view typed) {
  if (row != drawn_row_) drawn_.clear();
  const auto suggestion = for_field(form, row, qso);
  if (suggestion && typed.empty() && (row != drawn_row_ || drawn_ != *suggestion)) {
    draw_suggestion(row, *suggestion);
  } else if (row == drawn_row_ && !drawn_.empty() && (!typed.empty() || !suggestion)) {
    // Typing replaces the suggestion, and one switched off goes: what is
    // left of it after the typed text is blanked.
    tui::ConsoleKept kept(ui_.screen());
    auto& screen = ui_.screen();
    screen.go_to(static_cast<int>(typed.size()) + 1, 1);
    for (size_t i = typed.size(); i < drawn_.size(); ++i) screen.write(' ');
    drawn_.clear();
  }
  drawn_row_ = row;
  tell_learning_fault();
  if (row != form_row::call_sign) return;
  const std::string text = platform::upper_cased(std::string(typed));
  if (partial_shown_ == text) return;
  partial_shown_ = text;
  if (text.size() < kPartialFrom) {
    if (!note_shown_) panel_.clear();
    return;
  }
  note_shown_ = false;
  std::vector<PanelCall> calls;
  for (const auto& worked : worked_.partial(text, CallPanel::kMostCalls)) {
    calls.push_back({std::string(worked.call), worked.bands});
  }
  if (const PartialCalls* history_calls = this->history_calls()) {
    for (const auto call : history_calls->matches(text, CallPanel::kMostCalls)) {
      if (calls.size() >= CallPanel::kMostCalls) break;
      if (worked_.bands_of(call).empty()) calls.push_back({std::string(call), {}});
    }
  }
  panel_.show_partial(text, calls);
}

void QsoSuggestions::show_call_aid(const QsoRecord& form) {
  partial_shown_.reset();
  if (form.call_sign.empty()) {
    if (!note_shown_) panel_.clear();
    return;
  }
  note_shown_ = false;
  const KnownLocators from_log = log_.known_locators(form.call_sign, today());
  if (!from_log.shown.empty()) {
    panel_.show_known(form.call_sign, from_log, KnownFrom::log);
  } else {
    panel_.show_known(form.call_sign, history_locators(form.call_sign), KnownFrom::history);
  }
}

void QsoSuggestions::toggle() {
  on_ = !on_;
  panel_.show_suggestions(on_);
  remember_switch();
}

void QsoSuggestions::remember_switch() {
  platform::write_setting(ui_.machine.files, kSuggestionsFileName,
                          std::vector<std::string>{std::string(on_ ? kSwitchedOn : kSwitchedOff)});
}

void QsoSuggestions::learn(const QsoRecord& record) {
  if (!learner_) return;
  // The date the exchange files give a QSO stored now: the day that puts
  // its time nearest the clock (23.55 stored at 00:05 is yesterday's).
  const auto now = ui_.machine.clock.now();
  const auto minutes = minutes_of_day(record.time_gmt);
  const std::chrono::sys_seconds at = minutes ? dated_near(*minutes, now) : now;
  const auto date = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(at));
  if (const auto entry = learned_from(view_of(record), date)) learner_->learn(*entry);
}

// A fault the learning met is noted once, unless it is the one the history
// was opened with and has been told.
void QsoSuggestions::tell_learning_fault() {
  if (!learner_) return;
  const auto fault = learner_->take_fault();
  if (!fault || (*fault == sources_.history->fault() && sources_.history_fault_told)) return;
  if (*fault == HistoryFault::locked) {
    show_fault(kLearningWaits.wrong, kLearningWaits.follows);
  } else {
    sources_.history_fault_told = false;
    tell_history_fault_of(*fault);
  }
}

void QsoSuggestions::tell_history_fault() {
  if (sources_.history == nullptr || sources_.history_fault_told) return;
  tell_history_fault_of(sources_.history->fault());
}

void QsoSuggestions::tell_history_fault_of(HistoryFault fault) {
  for (const auto& known : kFaultTexts) {
    if (known.fault == fault) show_fault(known.wrong, known.follows);
  }
}

void QsoSuggestions::show_fault(const station::Bilingual& wrong,
                                const station::Bilingual& follows) {
  sources_.history_fault_told = true;
  note_shown_ = true;
  const auto language = ui_.settings.language;
  panel_.show_note(station::in_language(language, wrong) + " " +
                   station::in_language(language, follows));
}

}  // namespace contest
