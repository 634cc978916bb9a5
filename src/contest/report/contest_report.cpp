#include "contest/report/contest_report.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "contest/log/qso_log.hpp"
#include "contest/report/report_contacts.hpp"
#include "contest/scoring/log_variant.hpp"
#include "contest/scoring/multiplier_lists.hpp"
#include "contest/scoring/report_lines.hpp"
#include "contest/scoring/report_name.hpp"
#include "contest/scoring/report_pages.hpp"
#include "contest/scoring/scoring.hpp"
#include "contest/station_log/station_folder.hpp"
#include "entry/locator_entry.hpp"
#include "geodesy/great_circle.hpp"
#include "geodesy/locator.hpp"
#include "platform/colours.hpp"
#include "platform/files/text_file.hpp"
#include "platform/letter_case.hpp"
#include "station/bilingual.hpp"
#include "station/program_files.hpp"
#include "tui/line_input.hpp"
#include "tui/messages.hpp"
#include "tui/number_entry.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

using station::ConfigField;

constexpr station::Bilingual kWorking = {" Working on your test-log, please wait !",
                                         " Arbetar med din test-log, vg vänta !"};
constexpr station::Bilingual kSaved = {" Log for the contest is saved on disk !",
                                       " Test-log är nu sparad på din disk !"};
constexpr station::Bilingual kNamed = {"       It is named ", "    den har namnet "};
constexpr station::Bilingual kPressKey = {"       Press any key to continue !",
                                          "    Tryck tangent för att fortsätta !"};
constexpr station::Bilingual kNoStation = {"  No station log here (QTHREC.NET) !",
                                           "  Ingen stationslogg här (QTHREC.NET) !"};
constexpr station::Bilingual kStationUnreadable = {"  QTHREC.NET cannot be read !",
                                                   "  QTHREC.NET kan inte läsas !"};

// A contact with its locator upper-cased, as the report prints it, decoded once
// for its square, its path from home and its points. It has no square when
// its locator does not decode, and no path when that or the home locator
// does not: it then earns nothing.
struct ScoredContact {
  QsoView record;
  std::optional<std::string_view> square;
  std::optional<geo::PathResult> path;
  double points = 0;
  bool dupe = false;  // listed, and earns nothing: no points, multiplier or best distance
};

class ReportRun {
 public:
  ReportRun(tui::Ui& ui, station::ConfigFile& config, const ContestSetup& setup, LogVariant variant,
            ReportScope scope, std::string& name)
      : ui_(ui),
        config_(config),
        setup_(setup),
        band_class_(variant.band_class),
        notes_heading_(variant.notes),
        scope_(scope),
        name_(name),
        report_(ui.machine.file_system),
        contacts_(ui.machine.file_system) {}

  void run() {
    tui::use_field_colours(ui_);
    tui::open_window(ui_, 8, 7, 53, 11);
    ui_.screen().line_break();
    ui_.screen().line_break();
    ui_.screen().set_text_colour(ui_.settings.text_colour + platform::colour::blink);
    ui_.screen().write(text(kWorking));
    if (!(start() && first_pass() && totals() && write_report())) abandon();
    tui::close_window(ui_);
  }

 private:
  std::string text(const station::Bilingual& bilingual) const {
    return station::in_language(ui_.settings.language, bilingual);
  }
  std::string field(ConfigField field) { return config_.read(field).value_or(""); }

  bool start() {
    name_ = report_name(band_class_, setup_.test_date);
    const auto& files = ui_.machine.files;
    const auto report_path = files.path_of(name_ + ".PRI");
    const auto backup_path = files.path_of(name_ + ".BAK");
    if (station::is_program_file(files, report_path) ||
        station::is_program_file(files, backup_path)) {
      tui::show_error(ui_, tui::kProgramFile);
      return false;
    }
    // The older report is kept as .BAK, or else not written over.
    const bool older_kept =
        !files.exists(name_ + ".PRI") || ui_.machine.file_system.rename(report_path, backup_path);
    if (!older_kept || !report_.create(report_path)) {
      tui::show_error(ui_, report_.fault() == platform::WriteFault::not_a_regular_file
                               ? tui::kNotARegularFile
                               : tui::kReportNotWritten);
      return false;
    }
    if (ui_.machine.keyboard.key_waiting()) read_pressed_key();
    if (ui_.settings.config_missing) {
      tui::show_error(ui_, tui::Message::no_configuration);
      return false;
    }
    if (!open_contacts()) return false;
    read_station();
    clear_lists(lists_);
    return true;
  }

  // QTHREC.REC, or the whole station's QSOs as the station folder holds them.
  bool open_contacts() {
    const auto& files = ui_.machine.files;
    if (scope_ == ReportScope::position) {
      if (contacts_.open_log(files.path_of(kLogName))) return true;
      tui::show_error(ui_, tui::Message::no_qso_records);
      return false;
    }
    StationFolder folder = read_station_folder(files, ui_.machine.file_system);
    if (!folder.qsos) {
      tui::show_error(ui_, folder.is_station ? kStationUnreadable : kNoStation);
      return false;
    }
    contacts_.take_station(std::move(*folder.qsos));
    return true;
  }

  void read_station() {
    const bool is_class = band_class_ >= 1 && band_class_ <= 4;
    const int rig_class = is_class ? band_class_ : 1;
    station_ = {field(ConfigField::operator_name),    field(ConfigField::call_sign),
                field(ConfigField::address),          field(ConfigField::qth_locator),
                field(station::rig_field(rig_class)), field(station::antenna_field(rig_class))};
    geo::Coordinates home;
    if (entry::decode_locator(ui_, station_.home_locator, home)) {
      home_ = home;
      home_corner_ = geo::locator_corner(station_.home_locator);
    } else {
      locator_fault_shown_ = true;  // the one message of the run
    }
  }

  // The code of the key pressed, with the second code of an extended key read too.
  uint8_t read_pressed_key() {
    const uint8_t code = tui::read_key(ui_);
    if (code == 0) tui::read_key(ui_);
    return code;
  }

  // Esc or Ctrl-C pressed since the last look; other keys are dropped.
  bool stop_requested() {
    if (!ui_.machine.keyboard.key_waiting()) return false;
    const uint8_t code = read_pressed_key();
    return code == tui::key::esc || code == tui::key::ctrl_c;
  }

  // The contact's locator is upper-cased in locator_, which it views until
  // the next contact. A locator that does not decode shows the codec's
  // message the first time in a run only, so that a damaged log does not ask
  // for a key per record.
  ScoredContact score(const ReportContact& report_contact) {
    const QsoView& record = report_contact.record;
    ScoredContact contact;
    contact.record = record;
    contact.dupe = report_contact.dupe;
    const size_t length = std::min(record.locator.size(), locator_.size());
    std::ranges::transform(record.locator.substr(0, length), locator_.begin(),
                           platform::upper_case<char>);
    contact.record.locator = {locator_.data(), length};
    const geo::LocatorDecoding decoding = geo::check_locator(contact.record.locator);
    if (decoding.fault != geo::LocatorFault::none) {
      if (!locator_fault_shown_) entry::show_locator_fault(ui_, decoding.fault);
      locator_fault_shown_ = true;
      return contact;
    }
    contact.square = square_of_accepted(contact.record.locator);
    if (!home_) return contact;
    contact.path = geo::distance_and_bearing(*home_, decoding.centre);
    if (!contact.dupe) {
      contact.points = contact_points(contact.path->distance_whole_km, record.band_mhz, setup_);
    }
    return contact;
  }

  bool first_pass() {
    double points = 0;
    for (;;) {
      if (stop_requested()) return false;
      auto record = contacts_.next();
      if (!record) break;
      ++summary_.contact_count;
      const ScoredContact contact = score(*record);
      if (contact.dupe) continue;
      collect_multipliers(lists_, contact.record.call_sign, contact.square);
      if (contact.path && contact.path->distance_tenths_km > summary_.best_distance_km) {
        summary_.best_distance_km = contact.path->distance_tenths_km;
        summary_.best_station = contact.record.call_sign;
        summary_.best_locator = contact.record.locator;
      }
      points += contact.points;
    }
    summary_.base_total = base_total(points);
    return true;
  }

  bool totals() {
    const double page_length = tui::parse_number(ui_, field(ConfigField::page_length), false);
    summary_.prefix_count = prefix_count(lists_);
    summary_.square_count = square_count(lists_);
    const auto plan = plan_pages(page_length, summary_.contact_count, summary_.prefix_count,
                                 summary_.square_count);
    if (!plan) return false;
    plan_ = *plan;
    summary_.contest_total =
        contest_total(summary_.base_total, summary_.square_count, summary_.prefix_count, setup_);
    return true;
  }

  void write_lines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) report_.write_line(line);
  }

  // A form feed, then the page line on the same line.
  void new_page(long page) {
    report_.write("\f");
    report_.write_line(page_line(page, plan_.planned_pages));
  }

  bool write_report() {
    write_lines(first_page_head(
        {band_class_, setup_, station_, home_corner_, summary_, plan_.planned_pages}));
    write_lines(table_header(notes_heading_));
    long page = 1;
    long lines_on_page = kFirstPageHeadLines;
    contacts_.rewind();
    for (;;) {
      if (stop_requested()) return false;
      auto record = contacts_.next();
      if (!record) break;
      const ScoredContact contact = score(*record);
      if (page_full(lines_on_page, plan_)) {
        new_page(++page);
        write_lines(table_header(notes_heading_));
        lines_on_page = kContinuationHeadLines;
      }
      contact_line(contact.record, contact.path ? contact.path->distance_tenths_km : 0,
                   contact.points, line_);
      report_.write_line(line_);
      ++lines_on_page;
    }
    if (page < plan_.planned_pages) {
      new_page(++page);
      report_.write_line("");
    }
    write_lines(statistics_block(summary_, setup_));
    write_lines(prefix_listing(lists_));
    write_lines(square_listing(lists_));
    write_lines(closing_lines());
    if (!report_.close()) {
      tui::show_error(ui_, tui::kReportNotWritten);
      return false;
    }
    show_completion();
    return true;
  }

  void show_completion() {
    auto& screen = ui_.screen();
    tui::use_field_colours(ui_);
    screen.clear_window();
    screen.write_line(text(kSaved));
    screen.write_line(text(kNamed) + name_ + ".PRI          ");
    screen.write(text(kPressKey));
    tui::read_key(ui_);
  }

  void abandon() { report_.discard(); }

  tui::Ui& ui_;
  station::ConfigFile& config_;
  const ContestSetup& setup_;
  const int band_class_;
  const bool notes_heading_;
  const ReportScope scope_;
  std::string& name_;

  platform::TextWriter report_;
  ReportContacts contacts_;
  StationData station_;
  std::optional<geo::Coordinates> home_;
  geo::LocatorCorner home_corner_;
  bool locator_fault_shown_ = false;
  std::array<char, kLocatorCapacity> locator_{};  // the contact's, upper-cased
  std::string line_;                              // the contact's, reused
  MultiplierLists lists_;
  ReportSummary summary_;
  PagePlan plan_;
};

}  // namespace

void write_contest_log(tui::Ui& ui, station::ConfigFile& config, const ContestSetup& setup,
                       LogVariant variant, std::string& last_report_name, ReportScope scope) {
  ReportRun(ui, config, setup, variant, scope, last_report_name).run();
}

}  // namespace contest
