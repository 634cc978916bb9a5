#include "contest/setup/config_form.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "entry/locator_entry.hpp"
#include "geodesy/coordinates.hpp"
#include "platform/letter_case.hpp"
#include "station/bilingual.hpp"
#include "tui/help_viewer.hpp"
#include "tui/line_input.hpp"
#include "tui/messages.hpp"
#include "tui/number_entry.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using station::ConfigField;

constexpr std::array<station::Bilingual, 2> kInstructions = {{
    {"  Enter your personal data. If data is ok use cursor for move",
     " Ange dina idividuella data. Använd pil -upp, -ned, för att nå"},
    {"  to next data. If all data is entered press ESC or ctrl c.",
     " nästa data. När alla data är inmatade tryck ESC eller ctrl c."},
}};

// One row per record, in file order, from screen row 6. The input area runs
// from column 18 to area_right; the numeric rows' areas lie in the gap
// before their bracketed hints.
struct FormRow {
  station::Bilingual label;
  int area_right;
  int max_length;
};

constexpr std::array<FormRow, station::kConfigFieldCount> kRows = {{
    {{" Name       :", " Namn       :"}, 67, 48},
    {{" Call sign  :", " Anrop sign :"}, 28, 9},
    {{" Address    :", " Adress     :"}, 67, 48},
    {{" QTH-Loc    :", " QTH-Loc    :"}, 26, 7},
    {{" HF Rx/Tx   :", " HF utrustn :"}, 67, 48},
    {{" HF antenna :", " HF antenn  :"}, 67, 48},
    {{" VHF Rx/Tx  :", " VHF utrustn:"}, 67, 48},
    {{" VHF antenna:", " VHF antenn :"}, 67, 48},
    {{" UHF Rx/Tx  :", " UHF utrustn:"}, 67, 48},
    {{" UHF antenna:", " UHF antenn :"}, 67, 48},
    {{" SHF Rx/Tx  :", " SHF utrustn:"}, 67, 48},
    {{" SHF antenna:", " SHF antenn :"}, 67, 48},
    {{" Page length:     ( on your printer )", " Sid längd  :     ( printer papper )"}, 21, 2},
    {{" Color text :     ( 1 to 15 is valid)", " Färg text  :     ( 1 till 15 är tillåtet)"},
     21,
     2},
    {{" Background :     ( 0 to 7  is valid)", " Bakgrund   :     ( 0 till 7  är tillåtet)"},
     21,
     2},
    {{" FieldColor :     ( 0 to 7  is valid)", " Fält-färg  :     ( 0 till 7  är tillåtet)"},
     21,
     2},
    {{" Language   :     ( 0=English, 1=Swedish )", " Språk      :     ( 0=Engelska, 1=Svenska )"},
     21,
     2},
}};

constexpr int kFirstRow = 6;
constexpr int kAreaLeft = 18;
constexpr int kLastField = station::kConfigFieldCount - 1;
constexpr int kHelpSection = 14;

struct Range {
  int lowest;
  int highest;
};

// The numeric rows, page length to language.
constexpr std::array<Range, 5> kRanges = {{{1, 99}, {1, 15}, {0, 7}, {0, 7}, {0, 1}}};

bool is_numeric(ConfigField field) {
  return field >= ConfigField::page_length;
}

Range range_of(ConfigField field) {
  return kRanges[static_cast<size_t>(field) - static_cast<size_t>(ConfigField::page_length)];
}

platform::Rect area_of(int n) {
  return {kAreaLeft, kFirstRow + n, kRows[static_cast<size_t>(n)].area_right, kFirstRow + n};
}

// A value longer than its area shows its start, stopping short of the last
// column so that the one-row window never scrolls.
std::string shown(const std::string& value, const platform::Rect& area) {
  return value.substr(0, static_cast<size_t>(area.width() - 1));
}

// What an accepted entry stores, and the number a numeric row takes.
struct Entry {
  std::string text;
  int number = 0;
};

// Upper-cases a call sign, validates a locator and reads a number into its
// row's range; nothing when refused, after the codec's or the number
// reading's own message (a number out of range has none). A number is stored
// as the plain decimal text of its value, the file's form, so that what is
// read back at the next start is the value accepted now.
std::optional<Entry> accepted_entry(tui::Ui& ui, ConfigField field, std::string typed) {
  if (field == ConfigField::call_sign) return Entry{platform::upper_cased(std::move(typed))};
  if (field == ConfigField::qth_locator) {
    geo::Coordinates centre;
    if (!entry::decode_locator(ui, typed, centre)) return std::nullopt;
    return Entry{std::move(typed)};
  }
  if (!is_numeric(field)) return Entry{std::move(typed)};
  const double value = tui::parse_number(ui, typed, false);
  const Range range = range_of(field);
  if (value < range.lowest || value > range.highest) return std::nullopt;
  const int number = static_cast<int>(std::trunc(value + 0.1));
  return Entry{std::to_string(number), number};
}

void apply_setting(station::StationSettings& settings, ConfigField field, int number) {
  switch (field) {
    case ConfigField::text_colour:
      settings.text_colour = static_cast<int16_t>(number);
      break;
    case ConfigField::background_colour:
      settings.background_colour = static_cast<int16_t>(number);
      break;
    case ConfigField::field_colour:
      settings.field_colour = static_cast<int16_t>(number);
      break;
    case ConfigField::language:
      settings.language = static_cast<station::Language>(number);
      break;
    default:  // the page length lives only in the file
      break;
  }
}

class ConfigForm {
 public:
  ConfigForm(tui::Ui& ui, station::ConfigFile& config) : ui_(ui), config_(config) {}

  void run() {
    draw_labels();
    if (ui_.settings.config_missing && !station::create_config_file(config_, ui_.settings)) {
      report_write_failure();
    } else {
      draw_values();
      edit();
    }
    tui::close_window(ui_);
  }

 private:
  std::string text(const station::Bilingual& t) const {
    return station::in_language(ui_.settings.language, t);
  }

  ConfigField field_of(int n) const { return static_cast<ConfigField>(n); }
  std::string stored(int n) { return config_.read(field_of(n)).value_or(""); }

  void draw_labels() {
    tui::use_window_colours(ui_);
    tui::open_window(ui_, 3, 2, 69, 24);
    auto& screen = ui_.screen();
    for (const auto& line : kInstructions) screen.write_line(text(line));
    screen.line_break();
    for (const auto& row : kRows) screen.write_line(text(row.label));
  }

  void draw_values() {
    for (int n = 0; n <= kLastField; ++n) {
      ui_.screen().set_window(area_of(n));
      ui_.screen().write(shown(stored(n), area_of(n)));
    }
  }

  // Writes the text over the area, cleared in the field or the window colours.
  void show_in_area(int n, const std::string& value, bool as_field) {
    if (as_field) {
      tui::use_field_colours(ui_);
    } else {
      tui::use_window_colours(ui_);
    }
    auto& screen = ui_.screen();
    screen.set_window(area_of(n));
    screen.clear_window();
    screen.write(shown(value, area_of(n)));
  }

  void edit() {
    int n = 0;
    for (;;) {
      const std::string old_value = stored(n);
      show_in_area(n, old_value, true);
      ui_.screen().go_to(1, 1);
      const tui::TypedLine typed = tui::read_line(ui_, kRows[static_cast<size_t>(n)].max_length);
      show_in_area(n, {}, false);
      switch (typed.key) {
        case tui::key::esc:
        case tui::key::ctrl_c:
          return;
        case tui::key::enter:
          if (typed.text.empty()) {
            show_in_area(n, old_value, false);
            n = std::min(n + 1, kLastField);
          } else if (take_entry(n, typed.text)) {
            n = std::min(n + 1, kLastField);
          }
          break;
        case tui::key::down:
          show_in_area(n, old_value, false);
          n = std::min(n + 1, kLastField);
          break;
        case tui::key::up:
          show_in_area(n, old_value, false);
          n = std::max(n - 1, 0);
          break;
        case tui::key::f1:
        case tui::key::alt_h:
          tui::show_help(ui_, kHelpSection);
          break;
        default:
          break;
      }
    }
  }

  // True when the typed entry was accepted and is in the file.
  bool take_entry(int n, const std::string& typed) {
    const ConfigField field = field_of(n);
    const std::optional<Entry> entry = accepted_entry(ui_, field, typed);
    if (!entry) return false;
    if (!config_.write(field, entry->text)) {
      report_write_failure();
      return false;
    }
    apply_setting(ui_.settings, field, entry->number);
    show_in_area(n, entry->text, false);
    return true;
  }

  void report_write_failure() { tui::show_error(ui_, tui::kConfigNotWritten); }

  tui::Ui& ui_;
  station::ConfigFile& config_;
};

}  // namespace

void config_form(tui::Ui& ui, station::ConfigFile& config) {
  ConfigForm(ui, config).run();
}

}  // namespace contest
