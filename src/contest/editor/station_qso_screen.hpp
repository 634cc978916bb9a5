#pragma once

// The other positions' QSOs on the QSO form (Alt-O while a station is
// joined), one at a time in station order, the latest first. Each is
// corrected and stored, or deleted, as a stored QSO of the log is, and the
// header line says which of the station's QSOs it is and whose
// ("Station QSO   12 from B"). The change goes to the station alone: this
// position's log never holds another position's QSO. Esc, Ctrl-C, or Down
// past the last returns to the editor with the form as it was.

#include <string>

#include "contest/log/qso_record.hpp"
#include "contest/station_log/station_log.hpp"
#include "tui/line_input.hpp"

namespace tui {
struct Ui;
}

namespace contest {

class StationQsoScreen {
 public:
  StationQsoScreen(tui::Ui& ui, StationLog& station, bool notes_row)
      : ui_(ui), station_(station), notes_row_(notes_row) {}

  // Until the operator returns; `waiting` runs while a field waits for its
  // keys (the editor's look at the station). With no QSO of another
  // position, the header line says so and the screen returns at once.
  void show(const tui::WhileWaiting& waiting);

 private:
  std::vector<const StationEntry*> others_in_order() const;
  void show_qso(const StationEntry& entry);
  void show_form() const;
  std::string header() const;
  // The QSO shown is still live; else the one after it takes its place, or
  // the one before; false when none is left.
  bool still_shown();
  // A correction made elsewhere since the QSO was shown, laid under the operator's.
  void follow_correction(const StationEntry& held);
  void read_field(const tui::WhileWaiting& waiting);
  void take(const std::string& typed);
  void remove();
  // The QSO before (-1) or after (+1) in station order; false past the last.
  bool step(int direction);

  tui::Ui& ui_;
  StationLog& station_;
  const bool notes_row_;
  QsoId id_{};
  QsoBytes loaded_{};  // the station's value the form started from
  QsoRecord record_;
  int row_ = 0;
  bool running_ = false;
  std::string note_;  // said in the header line instead, once
};

}  // namespace contest
