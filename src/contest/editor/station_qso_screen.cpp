#include "contest/editor/station_qso_screen.hpp"

#include <algorithm>

#include "contest/editor/editor_keys.hpp"
#include "contest/editor/editor_questions.hpp"
#include "contest/editor/log_messages.hpp"
#include "contest/editor/qso_field_input.hpp"
#include "contest/editor/qso_form.hpp"
#include "platform/number_format.hpp"
#include "tui/help_viewer.hpp"
#include "tui/messages.hpp"
#include "tui/ui.hpp"

namespace contest {
namespace {

constexpr int kHelpSection = 13;
constexpr int kStationHelpSection = 22;
constexpr int kNumberWidth = 4;

constexpr station::Bilingual kStationQso = {"Station QSO ", "Stations-QSO "};
constexpr station::Bilingual kFrom = {" from ", " av "};
constexpr station::Bilingual kNoneOfOthers = {"No QSO of another position",
                                              "Inga QSO av andra platser"};
constexpr station::Bilingual kDeletedOn = {" was deleted on ", " suddades på "};
constexpr station::Bilingual kCorrectedOn = {" was corrected on ", " rättades på "};

// Only the form's cells: the panel beside it has gone on showing the station.
void restore_form(platform::TextPage& page, const platform::TextPage::Cells& under,
                  platform::Rect form) {
  platform::TextPage::Cells now = page.cells();
  for (int row = form.top; row <= form.bottom; ++row) {
    for (int column = form.left; column <= form.right; ++column) {
      const size_t at = static_cast<size_t>((row - 1) * platform::kColumns + column - 1);
      now[at] = under[at];
    }
  }
  page.restore(now);
}

}  // namespace

void StationQsoScreen::show(const tui::WhileWaiting& waiting) {
  platform::TextPage& page = ui_.screen();
  const tui::ConsoleKept kept(page);
  const auto others = others_in_order();
  if (others.empty()) {
    write_header_line(ui_, station::in_language(ui_.settings.language, kNoneOfOthers),
                      ui_.settings.background_colour);
    return;
  }
  const platform::TextPage::Cells under = page.cells();
  row_ = form_row::band;
  note_.clear();
  show_qso(*others.back());
  running_ = true;
  while (running_ && still_shown()) read_field(waiting);
  restore_form(page, under, qso_form_frame(notes_row_));
}

std::vector<const StationEntry*> StationQsoScreen::others_in_order() const {
  std::vector<const StationEntry*> others = station_.qsos().in_order();
  std::erase_if(others, [this](const StationEntry* e) { return e->origin == station_.position(); });
  return others;
}

void StationQsoScreen::show_qso(const StationEntry& entry) {
  id_ = entry.id;
  loaded_ = entry.bytes;
  record_ = decode_qso(entry.bytes);
  show_form();
}

void StationQsoScreen::show_form() const {
  show_qso_form(ui_, record_, notes_row_, !record_.call_sign.empty());
}

std::string StationQsoScreen::header() const {
  const auto all = station_.qsos().in_order();
  const auto at = std::ranges::find(all, id_, &StationEntry::id);
  const StationEntry* shown = station_.qsos().find(id_);
  return station::in_language(ui_.settings.language, kStationQso) +
         platform::format_integer(static_cast<double>(at - all.begin() + 1), kNumberWidth) +
         station::in_language(ui_.settings.language, kFrom) + shown->origin;
}

bool StationQsoScreen::still_shown() {
  const StationEntry* held = station_.qsos().find(id_);
  if (held != nullptr && !held->deleted) {
    if (held->bytes != loaded_) follow_correction(*held);
    return true;
  }
  if (held != nullptr && held->editor != station_.position()) {
    note_ = std::string(view_qso(held->bytes).call_sign) +
            station::in_language(ui_.settings.language, kDeletedOn) + held->editor;
  }
  const auto others = others_in_order();
  if (others.empty()) return false;
  const StationQsos& qsos = station_.qsos();
  const auto after =
      held == nullptr ? others.end() : std::ranges::find_if(others, [&](const StationEntry* e) {
        return qsos.order_key(*held) < qsos.order_key(*e);
      });
  show_qso(after != others.end() ? **after : *others.back());
  return true;
}

void StationQsoScreen::follow_correction(const StationEntry& held) {
  record_ = laid_over(record_, decode_qso(loaded_), decode_qso(held.bytes));
  loaded_ = held.bytes;
  if (held.editor != station_.position()) {
    note_ = std::string(view_qso(held.bytes).call_sign) +
            station::in_language(ui_.settings.language, kCorrectedOn) + held.editor;
  }
  show_form();
}

void StationQsoScreen::read_field(const tui::WhileWaiting& waiting) {
  write_header_line(ui_, note_.empty() ? header() : note_, ui_.settings.background_colour);
  note_.clear();
  const tui::TypedLine typed = read_form_field(ui_, record_, row_, &waiting);
  const EditorKey* key = field_end_key(typed.key);
  if (key == nullptr) return;
  const int last = last_field_row(notes_row_);
  switch (key->command) {
    case EditorCommand::leave:
      running_ = false;
      return;
    case EditorCommand::take_field:
      take(typed.text);
      return;
    case EditorCommand::previous:
      if (row_ > form_row::band) {
        --row_;
      } else {
        step(-1);
      }
      show_form();
      return;
    case EditorCommand::next:
      if (row_ < last) {
        ++row_;
      } else if (!step(+1)) {
        running_ = false;
        return;
      }
      show_form();
      return;
    case EditorCommand::delete_qso:
      remove();
      return;
    case EditorCommand::help:
      tui::show_help(ui_, kHelpSection);
      tui::show_help(ui_, kStationHelpSection);
      return;
    default:
      // F10 inserts into this position's own log only.
      return;
  }
}

void StationQsoScreen::take(const std::string& typed) {
  write_in_field(ui_, row_, typed);
  if (!take_field(ui_, row_, typed, record_, true)) return;
  write_in_field(ui_, row_, field_text(record_, row_, true));
  if (row_ < last_field_row(notes_row_)) {
    ++row_;
    return;
  }
  if (!station_.change_others_qso(id_, record_)) tui::show_error(ui_, kStationUnchanged);
  row_ = form_row::band;
  show_form();
}

void StationQsoScreen::remove() {
  if (confirmed(ui_, kSureToDelete) && !station_.change_others_qso(id_, std::nullopt)) {
    tui::show_error(ui_, kStationUnchanged);
  }
  show_form();
}

bool StationQsoScreen::step(int direction) {
  const auto others = others_in_order();
  const auto at = std::ranges::find(others, id_, &StationEntry::id);
  if (at == others.end()) return true;
  const auto index = at - others.begin() + direction;
  if (index < 0) return true;
  if (index >= static_cast<long>(others.size())) return false;
  show_qso(*others[static_cast<size_t>(index)]);
  return true;
}

}  // namespace contest
