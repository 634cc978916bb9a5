#include "contest/editor/qso_editor.hpp"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contest/broadcast/log_broadcast.hpp"
#include "contest/editor/editor_keyer.hpp"
#include "contest/editor/editor_keys.hpp"
#include "contest/editor/editor_questions.hpp"
#include "contest/editor/idle_wait.hpp"
#include "contest/editor/log_messages.hpp"
#include "contest/editor/map_screen.hpp"
#include "contest/editor/operating_aids.hpp"
#include "contest/editor/qso_field_input.hpp"
#include "contest/editor/qso_form.hpp"
#include "contest/editor/station_qso_screen.hpp"
#include "contest/editor/station_seat.hpp"
#include "contest/log/amateur_bands.hpp"
#include "contest/log/identified_log.hpp"
#include "contest/log/log_change.hpp"
#include "contest/log/modes.hpp"
#include "contest/scoring/log_variant.hpp"
#include "contest/station_log/lost_identities.hpp"
#include "entry/antenna_keys.hpp"
#include "platform/colours.hpp"
#include "station/bilingual.hpp"
#include "tui/help_viewer.hpp"
#include "tui/line_input.hpp"
#include "tui/messages.hpp"

namespace contest {
namespace {

constexpr int kHelpSection = 13;
constexpr int kSuggestionsHelpSection = 19;
constexpr int kKeyerHelpSection = 21;
constexpr int kStationHelpSection = 22;

constexpr station::Bilingual kOldFileLoaded = {"Old file loaded !", "Gamla filen laddad !"};
constexpr std::string_view kSysFault = "sys fault";
constexpr station::Bilingual kDeletedOnStation = {"Deleted on another position",
                                                  "Suddat på en annan plats"};
constexpr station::Bilingual kCorrectedOnStation = {"Corrected on another position",
                                                    "Rättat på en annan plats"};

class QsoEditor {
 public:
  QsoEditor(tui::Ui& ui, LogVariant variant, std::string_view home_locator, EditorSources* sources,
            const BroadcastNames& names)
      : ui_(ui),
        log_(ui.machine.files, ui.machine.file_system, ui.machine.clock),
        broadcast_(ui.machine.network, names, ui.machine.clock),
        notes_row_(variant.notes),
        default_band_(default_band_mhz(variant.band_class)),
        form_(default_record()),
        aids_(ui, home_locator),
        map_(ui, home_locator, aids_.index()),
        keyer_(ui, names.station_call, std::string(home_locator)),
        turn_antenna_(
            entry::antenna_keys(ui.machine.rotator, [this] { return aids_.shown_bearing(); })) {
    listeners_ = {&broadcast_, &aids_, &map_};
    // With the station joined or not: a lost side-file entry is no new QSO.
    log_.set_lost_identities(
        lost_identities_of_station_folder(ui.machine.files, ui.machine.file_system));
    if (sources != nullptr) {
      worked_calls_.emplace(ui.machine.file_system);
      suggestions_.emplace(ui, *sources, variant, *worked_calls_);
      listeners_.push_back(&*worked_calls_);
      listeners_.push_back(&*suggestions_);
    }
    if (sources != nullptr && sources->station != nullptr) {
      station_.emplace(ui, *sources->station, log_, aids_);
      station_qsos_.emplace(ui, *sources->station, notes_row_);
      listeners_.push_back(&*station_);
      // The map counts the station's squares, as the aids do.
      station_news_ = {&map_};
      if (worked_calls_) station_news_.push_back(&*worked_calls_);
      if (suggestions_) station_news_.push_back(&*suggestions_);
    }
  }

  void run() {
    write_key_help_line(ui_);
    open_qso_form(ui_, notes_row_);
    aids_.open_panel();
    if (suggestions_) suggestions_->open();
    keyer_.open();
    if (start_log()) {
      while (running_) read_field();
    }
    log_.close_log();
    tui::close_window(ui_);
    clear_key_help_line(ui_);
  }

 private:
  QsoRecord default_record() const {
    QsoRecord record;
    record.band_mhz = default_band_;
    record.mode = "CW";
    return record;
  }

  std::string text(const station::Bilingual& bilingual) const {
    return station::in_language(ui_.settings.language, bilingual);
  }

  // The log and the old-file question; false when there is no log to work on.
  bool start_log() {
    LogStart start = log_.open_log();
    if (station_ && log_.is_open()) station_->join();
    tell_work_file_fate();
    // The totals stand beside the question whether to delete the old log.
    index_log();
    if (start == LogStart::old_file_loaded) {
      write_header_line(ui_, text(kOldFileLoaded), platform::colour::black);
      if (confirmed(ui_, kDeleteOldFile)) {
        start = log_.start_new_log();
        index_log();
        tell_backup(start);
      }
    }
    if (start == LogStart::unavailable || start == LogStart::side_file_refused) {
      tui::show_error(ui_, start == LogStart::unavailable ? kLogUnavailable : kSideFileNotAFile);
      return false;
    }
    if (start != LogStart::new_log) continue_old_log();
    return true;
  }

  void index_log() { tell(LogChange::loaded(ui_.machine.files.path_of(kLogName))); }

  void tell(const LogChange& change) {
    for (LogListener* listener : listeners_) listener->log_changed(change);
  }

  std::optional<QsoIdentity> identity_of(int32_t i) const {
    const QsoIdentity* identity = log_.identity(i);
    return identity ? std::optional(*identity) : std::nullopt;
  }

  // What became of the old log; nothing is lost either way.
  void tell_backup(LogStart start) {
    switch (start) {
      case LogStart::new_log:
        tui::show_error(ui_, log_.backup() == LogBackup::none   ? kEmptyLogNotKept
                             : log_.backup() == LogBackup::kept ? kLogKept
                                                                : kLogKeptBackupMoved);
        break;
      case LogStart::sys_fault:
        write_header_line(ui_, kSysFault, platform::colour::black);
        tui::show_error(ui_, kOldLogKept);
        break;
      case LogStart::no_backup_name:
        tui::show_error(ui_, kNoBackupName);
        break;
      case LogStart::old_file_loaded:
      case LogStart::unavailable:
      case LogStart::side_file_refused:
        break;
    }
  }

  // A work file found left over, which may hold the only copy of QSOs.
  void tell_work_file_fate() {
    switch (log_.take_work_file_fate()) {
      case LogWorkFile::made_the_log:
        tui::show_error(ui_, kWorkFileIsTheLog);
        break;
      case LogWorkFile::kept:
        tui::show_error(ui_, kWorkFileKept);
        break;
      case LogWorkFile::left_in_place:
        tui::show_error(ui_, kWorkFileInTheWay);
        break;
      case LogWorkFile::not_a_file:
        tui::show_error(ui_, kWorkFileNotAFile);
        break;
      case LogWorkFile::none:
        break;
    }
  }

  // The next QSO takes the band and mode of the log's last one.
  void continue_old_log() {
    present_index_ = last_index();
    if (log_.log_count() == 0) return;
    if (const auto last = log_.read_qso(present_index_)) form_ = *last;
    clear_for_next_qso();
    show_form();
  }

  int32_t last_index() const { return std::max(log_.log_count() - 1, 0); }

  void clear_for_next_qso() {
    QsoRecord next;
    next.band_mhz = form_.band_mhz;
    next.mode = form_.mode;
    form_ = next;
    band_typed_ = mode_typed_ = false;
    taken_rows_.reset();
  }

  // The stored QSO the form corrects, by its place in the aids' index; nothing for a new one.
  std::optional<int32_t> itself() const {
    if (entry_mode_) return std::nullopt;
    return station_ ? station_->aids_place(present_index_) : std::optional(present_index_);
  }

  void show_form() {
    // A stored QSO's time is taken, midnight too; a default one has no call and no time yet.
    show_qso_form(ui_, form_, notes_row_, !entry_mode_ && !form_.call_sign.empty());
    show_passed_suggestions();
    show_aids();
  }

  // The aids for the QSO on the form; a new one's path goes to its suggested locator.
  void show_aids() {
    if (!suggestions_) {
      aids_.show_qso(form_, itself());
      return;
    }
    QsoRecord shown = form_;
    shown.locator = suggestions_->locator_for_path(form_, form_qso());
    aids_.show_qso(shown, itself());
    suggestions_->show_call_aid(form_);
  }

  // A new QSO takes the band and mode of the rig, unless the operator has
  // typed them; a stored one is never changed. The field being read shows the
  // new value only while nothing is typed in it.
  void follow_rig(std::string_view typed) {
    const auto reading = aids_.read_rig();
    aids_.show_station();
    broadcast_.rig_read(reading);
    if (!entry_mode_ || !reading) return;
    bool changed = false;
    if (const auto band = logged_mhz_of_frequency(reading->frequency_hz);
        band && !band_typed_ && *band != form_.band_mhz) {
      form_.band_mhz = *band;
      changed = true;
    }
    if (const auto mode = mode_of_rig_mode(reading->mode);
        mode && !mode_typed_ && *mode != form_.mode) {
      form_.mode = *mode;
      changed = true;
    }
    if (!changed) return;
    tui::ConsoleKept kept(ui_.screen());
    for (const int row : {form_row::band, form_row::mode}) {
      if (row != field_row_) {
        write_in_field(ui_, row, field_text(form_, row));
      } else if (typed.empty()) {
        show_value_being_read(ui_, form_, row);
      }
    }
    show_aids();
  }

  // The locator field as it stands: what is typed in it, else the QSO's or
  // the suggested locator.
  std::string locator_now() const {
    if (field_row_ == form_row::locator && !typed_.empty()) return typed_;
    return suggestions_ ? suggestions_->locator_for_path(form_, form_qso()) : form_.locator;
  }

  // The square of the locator being typed, new or not, key by key.
  void follow_typing(std::string_view typed) {
    typed_ = typed;
    if (field_row_ == form_row::locator) aids_.show_square(form_.band_mhz, locator_now());
  }

  void write_header() {
    write_header_line(
        ui_, header_text(ui_.settings.language, entry_mode_, log_.log_count() == 0, present_index_),
        ui_.settings.background_colour);
  }

  void read_field() {
    write_header();
    typed_now_.clear();
    const tui::WhileWaiting waiting{
        [this] {
          return look_again_after_ms(ui_.machine.rig.present() || ui_.machine.rotator.present() ||
                                         keyer_.to_follow(form_.mode) || station_.has_value(),
                                     ui_.machine.clock.now());
        },
        [this](std::string_view typed) {
          typed_now_ = typed;
          keyer_.show(form_.mode);
          follow_rig(typed);
          follow_typing(typed);
          look_at_station();
          if (form_news_ != nullptr) show_changed_form();
          show_passed_suggestions();  // the time follows the clock
          if (suggestions_) {
            suggestions_->while_reading(form_, field_row_, form_qso(), typed);
          }
        }};
    if (suggestions_) suggestions_->start_reading();
    const tui::TypedLine typed = read_form_field(ui_, form_, field_row_, &waiting, &in_line_keys_);
    if (const EditorKey* key = field_end_key(typed.key)) run(*key, typed.text);
  }

  // What a key of the table does; false when it does nothing here.
  bool run(const EditorKey& key, const std::string& typed) {
    switch (key.command) {
      case EditorCommand::leave:
        if (key.code == tui::key::esc) {
          // Esc stops a message being sent, and only that; else it forgives or leaves.
          if (keyer_.stop()) {
            keyer_.show(form_.mode);
          } else {
            escape(typed);
          }
        } else {
          running_ = false;
        }
        return true;
      case EditorCommand::take_field:
        take_typed_field(taken_text(typed));
        return true;
      case EditorCommand::previous:
        if (field_row_ > form_row::band) {
          --field_row_;
        } else {
          leaf_back();
        }
        show_form();
        return true;
      case EditorCommand::next:
        if (field_row_ < last_field_row(notes_row_)) {
          ++field_row_;
        } else {
          leaf_forward();
        }
        show_form();
        return true;
      case EditorCommand::delete_qso:
        if (!entry_mode_) delete_present_qso();
        return true;
      case EditorCommand::insert_qso:
        insert_new_qso();
        return true;
      case EditorCommand::help:
        tui::show_help(ui_, kHelpSection);
        if (suggestions_) tui::show_help(ui_, kSuggestionsHelpSection);
        if (!ui_.machine.keyer.name().empty() || ui_.machine.voice.plays()) {
          tui::show_help(ui_, kKeyerHelpSection);
        }
        if (station_) tui::show_help(ui_, kStationHelpSection);
        return true;
      case EditorCommand::same_field:
        return true;
      case EditorCommand::turn_antenna:
        return turn_antenna_(key.code);
      case EditorCommand::switch_suggestions:
        if (!suggestions_) return false;
        suggestions_->toggle();
        return true;
      case EditorCommand::send_message:
        keyer_.send_message(key.code - tui::key::f3, keyer_form());
        return true;
      case EditorCommand::typed_message:
        keyer_.send_typed(keyer_form());
        return true;
      case EditorCommand::keyer_speed:
        keyer_.change_speed(key.code == tui::key::page_up ? 1 : -1, form_.mode);
        return true;
      case EditorCommand::show_map:
        map_.show(form_.band_mhz, locator_now());
        return true;
      case EditorCommand::station_qsos:
        if (!station_qsos_) return false;
        station_qsos_->show(looking_at_station_);
        if (form_news_ != nullptr) show_changed_form();
        return true;
    }
    return false;
  }

  // Which QSO the form holds, as the suggestions see it.
  FormQso form_qso() const {
    if (entry_mode_) return FormQso::fresh;
    return inserted_fresh_ ? FormQso::inserted : FormQso::stored;
  }

  // The keyer's fields as the form shows them: the field being typed gives
  // what is typed, an empty one of a new QSO its suggestion (a field passed
  // over, the one it takes when the QSO is stored).
  KeyerForm keyer_form() const {
    const auto shown = [this](int row, const std::string& held) {
      if (row == field_row_ && !typed_now_.empty()) return typed_now_;
      if (!held.empty() || form_qso() == FormQso::stored || !suggestions_) return held;
      if (row == field_row_) return suggestions_->shown(row).value_or("");
      return suggestions_->passed_over(form_, row, form_qso()).value_or("");
    };
    KeyerForm form;
    form.stored = !entry_mode_;
    form.fields.call = shown(form_row::call_sign, form_.call_sign);
    form.fields.report = shown(form_row::rst_sent, form_.rst_sent);
    form.fields.locator = shown(form_row::locator, form_.locator);
    form.fields.mode = form_.mode;
    return form;
  }

  // Enter on a field of a new QSO takes what the suggestions make of the typed text.
  std::string taken_text(const std::string& typed) const {
    if (form_qso() == FormQso::stored || !suggestions_) return typed;
    return suggestions_->taken(form_, field_row_, typed);
  }

  // Esc on a new QSO that holds anything typed empties it and the editor
  // stays; otherwise the editor ends.
  void escape(const std::string& typed) {
    if (!forgive_new_qso(typed)) running_ = false;
  }

  bool forgive_new_qso(const std::string& typed) {
    if (!entry_mode_) return false;
    QsoRecord empty;
    empty.band_mhz = form_.band_mhz;
    empty.mode = form_.mode;
    if (typed.empty() && form_ == empty) return false;
    clear_for_next_qso();
    field_row_ = first_field_of_next_qso();
    show_form();
    return true;
  }

  // With suggestions on a new QSO begins at its call, the band kept; else at the band.
  int first_field_of_next_qso() const {
    return suggestions_ && suggestions_->on() ? form_row::call_sign : form_row::band;
  }

  void take_typed_field(const std::string& typed) {
    write_in_field(ui_, field_row_, typed);
    if (!take_field(ui_, field_row_, typed, form_, !entry_mode_)) return;
    write_in_field(ui_, field_row_, field_text(form_, field_row_, true));
    if (entry_mode_ && !typed.empty()) {
      if (field_row_ == form_row::band) band_typed_ = true;
      if (field_row_ == form_row::mode) mode_typed_ = true;
    }
    show_aids();
    go_on_after(field_row_);
  }

  // With suggestions on, Enter passes over the fields that hold one, to the
  // next that needs typing; after the last, each field not taken yet takes
  // its suggestion, and the QSO is stored. A field without a value, or whose
  // suggestion is refused (its message told), takes the cursor. Off, every
  // field is read in turn.
  void go_on_after(int row) {
    const int last = last_field_row(notes_row_);
    taken_rows_.set(static_cast<size_t>(row));
    if (!passing_over()) {
      if (row < last) {
        field_row_ = row + 1;
      } else {
        store_completed_qso();
      }
      return;
    }
    for (int next = row + 1; next <= last; ++next) {
      if (!taken_rows_.test(static_cast<size_t>(next)) && !passed_over(next)) {
        field_row_ = next;
        show_passed_suggestions();
        return;
      }
    }
    for (int next = form_row::call_sign; next <= last; ++next) {
      if (taken_rows_.test(static_cast<size_t>(next))) continue;
      const auto passed = passed_over(next);
      if (!passed || !take_field(ui_, next, *passed, form_, !entry_mode_)) {
        field_row_ = next;
        show_form();
        return;
      }
      taken_rows_.set(static_cast<size_t>(next));
    }
    store_completed_qso();
  }

  bool passing_over() const {
    return suggestions_ && suggestions_->on() && form_qso() != FormQso::stored;
  }

  std::optional<std::string> passed_over(int row) const {
    return suggestions_->passed_over(form_, row, form_qso());
  }

  // The suggestions of the fields passed over and not taken yet, in their colour.
  void show_passed_suggestions() {
    if (!passing_over()) return;
    for (int row = form_row::call_sign; row <= last_field_row(notes_row_); ++row) {
      if (row == field_row_ || taken_rows_.test(static_cast<size_t>(row))) continue;
      if (const auto passed = passed_over(row); passed && !passed->empty()) {
        suggestions_->show_passed(row, *passed);
      }
    }
  }

  // On a failure the QSO stays on the form, on its last field, to be stored again.
  void store_completed_qso() {
    const bool next_is_new = entry_mode_;
    if (!(entry_mode_ ? append_form() : rewrite_form())) {
      field_row_ = last_field_row(notes_row_);
      return;
    }
    inserted_fresh_ = false;
    field_row_ = next_is_new ? first_field_of_next_qso() : form_row::band;
    show_form();
  }

  // The station's corrections and deletes of this position's QSOs are told
  // as the editor's own are; the stored QSO shown keeps its place.
  void look_at_station() {
    if (!station_) return;
    const QsoIdentity* shown = entry_mode_ ? nullptr : log_.identity(present_index_);
    const std::optional<QsoId> shown_id = shown ? std::optional(shown->id) : std::nullopt;
    const LogUpdate update =
        station_->look(form_, form_qso() == FormQso::fresh, frequency_of_form(), station_news_);
    for (const LogChange& change : update.changes) {
      tell(change);
      if (shown_id && change.kind == LogChange::Kind::corrected && change.before && change.after &&
          change.identity && change.identity->id == *shown_id) {
        form_ = laid_over(form_, *change.before, *change.after);
        form_news_ = &kCorrectedOnStation;
      }
    }
    if (update.matched) index_log();
    if (!update.changes.empty() || update.matched) keep_place(shown_id);
  }

  // The log changed under the form. A stored QSO shown that the station
  // deleted leaves a new QSO on the form, so that nothing typed for it is
  // written over another.
  void keep_place(const std::optional<QsoId>& shown) {
    for (int32_t i = 0; shown && i < log_.log_count(); ++i) {
      if (const QsoIdentity* identity = log_.identity(i); identity && identity->id == *shown) {
        present_index_ = i;
        return;
      }
    }
    if (!entry_mode_) form_news_ = &kDeletedOnStation;
    start_next_qso();
  }

  // The form again, and why, while its field is being read: what is typed there stays.
  void show_changed_form() {
    const tui::ConsoleKept kept(ui_.screen());
    write_header_line(ui_, text(*std::exchange(form_news_, nullptr)),
                      ui_.settings.background_colour);
    for (int row = form_row::band; row <= last_field_row(notes_row_); ++row) {
      if (row != field_row_) {
        write_in_field(ui_, row, field_text(form_, row, !entry_mode_));
      } else if (typed_now_.empty()) {
        show_value_being_read(ui_, form_, row);
      }
    }
    show_aids();
  }

  // The rig's frequency, when it is on the QSO's band.
  std::optional<int64_t> frequency_of_form() const {
    const auto reading = ui_.machine.rig.reading();
    if (!reading || logged_mhz_of_frequency(reading->frequency_hz) != form_.band_mhz) {
      return std::nullopt;
    }
    return std::llround(reading->frequency_hz);
  }

  bool append_form() {
    if (log_full()) return false;
    if (!log_.append_qso(form_, frequency_of_form())) {
      tui::show_error(ui_, kQsoNotSaved);
      return false;
    }
    present_index_ = last_index();
    tell(LogChange::stored(present_index_, form_, identity_of(present_index_)));
    clear_for_next_qso();
    return true;
  }

  bool rewrite_form() {
    const auto before = log_.read_qso(present_index_);
    if (!log_.write_qso(present_index_, form_)) {
      tui::show_error(ui_, kQsoNotSaved);
      return false;
    }
    tell(LogChange::corrected(present_index_, before, form_, identity_of(present_index_)));
    return true;
  }

  bool log_full() {
    if (log_.log_count() < kMaxLogRecords) return false;
    tui::show_error(ui_, kLogFull);
    return true;
  }

  // Shows stored record i in record mode; a record that cannot be read is not
  // shown, so the form never holds one record under the number of another.
  bool show_record(int32_t i) {
    const auto record = log_.read_qso(i);
    if (!record) return false;
    form_ = *record;
    present_index_ = i;
    entry_mode_ = false;
    inserted_fresh_ = false;
    taken_rows_.reset();
    return true;
  }

  void start_next_qso() {
    clear_for_next_qso();
    entry_mode_ = true;
    inserted_fresh_ = false;
    present_index_ = last_index();
  }

  void leaf_back() {
    if (entry_mode_) {
      if (log_.log_count() > 0) show_record(last_index());
    } else {
      show_record(std::max(present_index_ - 1, 0));
    }
  }

  void leaf_forward() {
    if (!entry_mode_ && present_index_ + 1 < log_.log_count()) {
      show_record(present_index_ + 1);
      return;
    }
    start_next_qso();
    field_row_ = form_row::band;
  }

  void delete_present_qso() {
    if (confirmed(ui_, kSureToDelete)) {
      const auto before = log_.read_qso(present_index_);
      const std::optional<QsoIdentity> identity = identity_of(present_index_);
      const bool deleted = log_.delete_qso(present_index_);
      tell_work_file_fate();
      if (!deleted) {
        tui::show_error(ui_, kLogUnchanged);
      } else {
        tell(LogChange::deleted(present_index_, before, identity));
        if (!show_record(present_index_)) start_next_qso();
      }
    }
    show_form();
  }

  void insert_new_qso() {
    if (confirmed(ui_, kSureToInsert) && !log_full()) {
      const QsoRecord inserted = default_record();
      const int32_t index = entry_mode_ ? log_.log_count() : present_index_ + 1;
      const bool stored =
          entry_mode_ ? log_.append_qso(inserted) : log_.insert_qso_after(present_index_, inserted);
      tell_work_file_fate();
      if (stored) {
        tell(LogChange::inserted(index, inserted, identity_of(index)));
        form_ = inserted;
        present_index_ = index;
        entry_mode_ = false;
        inserted_fresh_ = true;
        taken_rows_.reset();
      } else {
        tui::show_error(ui_, kLogUnchanged);
      }
    }
    show_form();
  }

  tui::Ui& ui_;
  IdentifiedLog log_;
  LogBroadcast broadcast_;
  const bool notes_row_;
  const uint16_t default_band_;
  QsoRecord form_;
  OperatingAids aids_;
  MapScreen map_;
  // With sources only: the partial-call check on the log's calls, and the suggestions.
  std::optional<WorkedCalls> worked_calls_;
  std::optional<QsoSuggestions> suggestions_;
  EditorKeyer keyer_;
  std::string typed_now_;  // in the field being read
  // Who hears of each change of the log, in this order.
  std::optional<StationSeat> station_;
  std::vector<LogListener*> listeners_;
  std::vector<LogListener*> station_news_;  // told of the other positions' changes
  // Alt-O: the other positions' QSOs, the station looked at while their fields wait.
  std::optional<StationQsoScreen> station_qsos_;
  const tui::WhileWaiting looking_at_station_{
      [this] { return look_again_after_ms(true, ui_.machine.clock.now()); },
      [this](std::string_view) { look_at_station(); }};
  const tui::InLineKeys turn_antenna_;
  const tui::InLineKeys in_line_keys_ = [this](uint8_t second_code) {
    const EditorKey* key = in_line_key(second_code);
    return key != nullptr && run(*key, "");
  };
  // Why the station changed the form, until the form is shown again.
  const station::Bilingual* form_news_ = nullptr;
  // Entry mode: the operator typed the band or the mode, which the rig then leaves alone.
  bool band_typed_ = false, mode_typed_ = false;
  bool entry_mode_ = true;
  // Record mode: the QSO shown is the default one F10 inserted, not yet completed.
  bool inserted_fresh_ = false;
  // The fields of a new or inserted QSO taken with Enter, by row.
  std::bitset<form_row::notes + 1> taken_rows_;
  // Record mode: the stored QSO shown. Entry mode: the log's last record, 0 while empty.
  int32_t present_index_ = 0;
  int field_row_ = form_row::band;
  std::string typed_;  // in the field being read
  bool running_ = true;
};

}  // namespace

void edit_qso_log(tui::Ui& ui, LogVariant variant, std::string_view home_locator,
                  EditorSources* sources, const BroadcastNames& names) {
  QsoEditor(ui, variant, home_locator, sources, names).run();
}

}  // namespace contest
