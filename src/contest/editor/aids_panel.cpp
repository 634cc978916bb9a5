#include "contest/editor/aids_panel.hpp"

#include <cmath>
#include <string>

#include "contest/log/qso_dates.hpp"
#include "platform/colours.hpp"
#include "platform/cp437.hpp"
#include "platform/number_format.hpp"
#include "station/bilingual.hpp"
#include "tui/ui.hpp"
#include "tui/window_stack.hpp"

namespace contest {
namespace {

// After a blank like the form's prompts, and one column short of the
// interior, so that no line reaches the last column and scrolls its one-row
// window.
constexpr double kHertzPerMhz = 1e6;
constexpr int kMhzDecimals = 3;
constexpr int kLabelWidth = 10;

constexpr station::Bilingual kRig = {"Rig ", "Rigg "};
constexpr station::Bilingual kNoRig = {"no rig", "ingen rigg"};
constexpr station::Bilingual kAntenna = {"Antenna ", "Antenn "};
constexpr station::Bilingual kTurningTo = {", turning to ", ", vrids mot "};
constexpr station::Bilingual kNoRotator = {"no rotator", "ingen rotor"};
constexpr std::string_view kUdp = "UDP: ";
constexpr station::Bilingual kNotSent = {" not sent", " ej skickade"};
constexpr station::Bilingual kNoHome = {"No home locator in ZEPRAN.CNF",
                                        "Ingen hemlocator i ZEPRAN.CNF"};
constexpr station::Bilingual kBadHome = {"Home locator bad (ZEPRAN.CNF)",
                                         "Fel hemlocator i ZEPRAN.CNF"};
constexpr station::Bilingual kDistance = {"Distance ", "Avstånd "};
constexpr station::Bilingual kDegrees = {" deg", " gr"};
constexpr station::Bilingual kContestDistance = {"IARU distance ", "IARU-avstånd "};
constexpr station::Bilingual kDupe = {"Dupe ", "Dubblett "};
constexpr station::Bilingual kOn = {"on ", "på "};
constexpr station::Bilingual kWorkedOn = {"Worked on", "Körd på"};
constexpr station::Bilingual kNewCall = {"New call", "Ny station"};
constexpr station::Bilingual kQsos = {"QSOs", "Antal QSO"};
constexpr station::Bilingual kSquares = {"Squares", "Rutor"};
constexpr station::Bilingual kPoints = {"Points", "Poäng"};
constexpr station::Bilingual kLongest = {"Longest", "Längst"};
constexpr station::Bilingual kNewSquare = {"New square ", "Ny ruta "};
constexpr station::Bilingual kSquare = {"Square ", "Ruta "};
constexpr station::Bilingual kOneQso = {" QSO", " QSO"};
constexpr station::Bilingual kManyQsos = {" QSOs", " QSO"};
constexpr std::string_view kKm = " km";
constexpr std::string_view kMhz = " MHz";
constexpr std::string_view kNoFigure = "-";

// A time of the log as hh.mm, 00.15 or 14.02.
std::string clock_text(double time_gmt) {
  const auto minutes = minutes_of_day(time_gmt);
  if (!minutes) return platform::format_fixed(time_gmt, 2, 2);
  const auto two_digits = [](int n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; };
  return two_digits(*minutes / 60) + "." + two_digits(*minutes % 60);
}

// Whole degrees, 0 to 359, and the degree sign.
std::string degrees(double azimuth) {
  constexpr long kFullCircle = 360;
  const long whole = ((std::lround(azimuth) % kFullCircle) + kFullCircle) % kFullCircle;
  return std::to_string(whole) + platform::cp437::from_utf8("°");
}

// Bright green, or yellow where the text is already green.
int new_square_colour(const station::StationSettings& settings) {
  return (settings.text_colour & 15) == platform::colour::light_green
             ? platform::colour::yellow
             : platform::colour::light_green;
}

std::string labelled(std::string label, std::string_view value) {
  label.resize(std::max(label.size() + 1, static_cast<size_t>(kLabelWidth)), ' ');
  return label + std::string(value);
}

}  // namespace

void AidsPanel::draw() {
  tui::ConsoleKept kept(ui_.screen());
  auto& screen = ui_.screen();
  tui::use_window_colours(ui_);
  // The column between the form's frame and the panel's, so that nothing
  // under them shows through.
  screen.set_window({kAidsFrame.left - 1, kAidsFrame.top, kAidsFrame.left - 1, kAidsFrame.bottom});
  screen.clear_window();
  tui::draw_frame(screen, kAidsFrame.left, kAidsFrame.top, kAidsFrame.right, kAidsFrame.bottom);
}

void AidsPanel::write_row(int row, std::string_view cp437) {
  tui::write_panel_row(ui_, kAidsFrame, row, cp437);
}

void AidsPanel::show_rig(const std::optional<platform::RigReading>& reading) {
  if (rig_shown_ && reading == rig_reading_) return;
  rig_shown_ = true;
  rig_reading_ = reading;
  const auto language = ui_.settings.language;
  if (!reading) {
    write_row(aids_row::rig, station::in_language(language, kNoRig));
    return;
  }
  write_row(aids_row::rig,
            station::in_language(language, kRig) +
                platform::format_fixed(reading->frequency_hz / kHertzPerMhz, 0, kMhzDecimals) +
                std::string(kMhz) + " " + reading->mode);
}

void AidsPanel::show_antenna(const std::optional<platform::RotatorReading>& reading) {
  const auto language = ui_.settings.language;
  std::string line = station::in_language(language, kNoRotator);
  if (reading) {
    line = station::in_language(language, kAntenna) + degrees(reading->azimuth_deg);
    if (reading->target_deg) {
      line += station::in_language(language, kTurningTo) + degrees(*reading->target_deg);
    }
  }
  if (line == antenna_line_) return;
  antenna_line_ = line;
  write_row(aids_row::antenna, line);
}

void AidsPanel::show_network(unsigned long failures) {
  if (failures == network_failures_) return;
  network_failures_ = failures;
  write_row(aids_row::network, std::string(kUdp) + std::to_string(failures) +
                                   station::in_language(ui_.settings.language, kNotSent));
}

void AidsPanel::show_home_fault(HomeFault fault) {
  if (fault == HomeFault::none) return;
  const auto language = ui_.settings.language;
  write_row(aids_row::path,
            station::in_language(language, fault == HomeFault::missing ? kNoHome : kBadHome));
}

void AidsPanel::show_path(const std::optional<PathAid>& path) {
  if (!path) {
    write_row(aids_row::path, "");
    write_row(aids_row::contest_distance, "");
    return;
  }
  const auto language = ui_.settings.language;
  write_row(aids_row::path, station::in_language(language, kDistance) +
                                platform::format_integer(path->whole_km, 0) + std::string(kKm) +
                                ", " + platform::format_integer(path->bearing_deg, 0) +
                                station::in_language(language, kDegrees));
  write_row(aids_row::contest_distance, station::in_language(language, kContestDistance) +
                                            platform::format_integer(path->contest_km, 0) +
                                            std::string(kKm));
}

void AidsPanel::show_worked(const std::optional<WorkedBefore>& worked, uint16_t band) {
  if (!worked) {
    write_row(aids_row::worked, "");
    return;
  }
  const auto language = ui_.settings.language;
  std::string line;
  if (worked->time_on_band) {
    line = station::in_language(language, kDupe);
    if (*worked->time_on_band != 0) {
      line += clock_text(*worked->time_on_band);
      line += ' ';
    }
    line += station::in_language(language, kOn);
    line += platform::format_integer(band, 0);
    line += kMhz;
  } else if (!worked->other_bands.empty()) {
    line = station::in_language(language, kWorkedOn);
    for (const uint16_t other : worked->other_bands) {
      line += ' ';
      line += platform::format_integer(other, 0);
    }
  } else {
    line = station::in_language(language, kNewCall);
  }
  write_row(aids_row::worked, line);
}

void AidsPanel::show_square(const std::optional<SquareAid>& square) {
  if (square == square_) return;
  square_ = square;
  if (!square) {
    write_row(aids_row::square, "");
    return;
  }
  const auto language = ui_.settings.language;
  if (square->qsos > 0) {
    write_row(aids_row::square,
              station::in_language(language, kSquare) + square->square + ": " +
                  platform::format_integer(square->qsos, 0) +
                  station::in_language(language, square->qsos == 1 ? kOneQso : kManyQsos));
    return;
  }
  const std::string line = station::in_language(language, kNewSquare) + square->square;
  write_row(aids_row::square, "");
  // Over the blank row, after the blank that leads every line.
  tui::ConsoleKept kept(ui_.screen());
  auto& screen = ui_.screen();
  screen.set_window(
      {kAidsFrame.left + 2, aids_row::square, kAidsFrame.right - 1, aids_row::square});
  screen.set_text_colour(new_square_colour(ui_.settings));
  screen.write(line);
}

void AidsPanel::show_totals(const LogTotals& totals) {
  const auto language = ui_.settings.language;
  const auto label = [language](const station::Bilingual& text) {
    return station::in_language(language, text);
  };
  write_row(aids_row::qsos, labelled(label(kQsos), platform::format_integer(totals.qsos, 0)));
  write_row(aids_row::squares,
            labelled(label(kSquares), platform::format_integer(totals.squares, 0)));
  write_row(aids_row::points,
            labelled(label(kPoints), totals.points ? platform::format_integer(*totals.points, 0)
                                                   : std::string(kNoFigure)));
  write_row(aids_row::longest,
            labelled(label(kLongest), totals.longest
                                          ? totals.longest->call_sign + " " +
                                                platform::format_integer(totals.longest->km, 0) +
                                                std::string(kKm)
                                          : std::string()));
}

}  // namespace contest
