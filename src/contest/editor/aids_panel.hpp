#pragma once

// The operating aids' framed panel to the right of the QSO form: the rig, the
// antenna, the path to the station worked, whether it was worked before, the
// log's totals and the datagrams the network did not take.

#include <optional>
#include <string>
#include <string_view>

#include "contest/scoring/aids_index.hpp"
#include "platform/rig.hpp"
#include "platform/rotator.hpp"
#include "platform/text_page.hpp"

namespace tui {
struct Ui;
}

namespace contest {

inline constexpr platform::Rect kAidsFrame = {47, 4, 79, 17};

// Screen rows of the panel's lines.
namespace aids_row {
inline constexpr int rig = 5, antenna = 6, path = 7, contest_distance = 8, square = 9, worked = 10,
                     keyer = 11, qsos = 12, squares = 13, points = 14, longest = 15, network = 16;
}  // namespace aids_row

// Why there are no distances: ZEPRAN.CNF has no home locator, or one that does not decode.
enum class HomeFault { none, missing, undecodable };

// The square of a locator and the QSOs that count in it on the band.
struct SquareAid {
  std::string square;  // JO79
  int32_t qsos = 0;
  bool operator==(const SquareAid&) const = default;
};

struct PathAid {
  int whole_km = 0;  // as the calculator shows it
  int bearing_deg = 0;
  int contest_km = 0;
};

// Each line is written in the window colours in its own row; the active
// window, the cursor and the colours stay as they were.
class AidsPanel {
 public:
  explicit AidsPanel(tui::Ui& ui) : ui_(ui) {}

  // The frame beside the form, on the form's level of the window stack: it
  // goes when the form's window closes, and the message box and the help
  // page open over both without a window of the stack of their own.
  void draw();
  // Written again only when the reading has changed.
  void show_rig(const std::optional<platform::RigReading>& reading);
  // "Antenna 237°", while it turns "Antenna 12°, turning to 237°", or "no
  // rotator"; written again only when the line changes.
  void show_antenna(const std::optional<platform::RotatorReading>& reading);
  // The datagrams not sent, when there are any.
  void show_network(unsigned long failures);
  // Said on the path's line, which then stays.
  void show_home_fault(HomeFault fault);
  // Nothing blanks the lines.
  void show_path(const std::optional<PathAid>& path);
  void show_worked(const std::optional<WorkedBefore>& worked, uint16_t band);
  // "New square JO79" in a colour of its own, or how often it was worked;
  // nothing blanks the line. Written again only when it changes.
  void show_square(const std::optional<SquareAid>& square);
  void show_totals(const LogTotals& totals);

 private:
  void write_row(int row, std::string_view cp437);

  tui::Ui& ui_;
  bool rig_shown_ = false;
  std::optional<platform::RigReading> rig_reading_;
  std::string antenna_line_;
  std::optional<SquareAid> square_;
  unsigned long network_failures_ = 0;
};

}  // namespace contest
