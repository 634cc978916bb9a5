#pragma once

// The station log in the QSO editor: the log matched to the station when it
// opens, each change of the log journaled before it is made and sent after,
// and, while a field waits for its keys, a look at the station: the changes
// it made to this position's QSOs made in the log, the other positions' QSOs
// given to the partial-call check, the station's row and "also worked on B
// hh.mm" on the aids panel, and what the operator is to know in the header.

#include <cstdint>
#include <optional>
#include <string>

#include "contest/log/identified_log.hpp"
#include "contest/log/log_change.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/station_log/station_log.hpp"
#include "tui/ui.hpp"

namespace contest {

class StationSeat : public LogListener {
 public:
  StationSeat(tui::Ui& ui, StationLog& station, IdentifiedLog& log)
      : ui_(ui), station_(station), log_(log) {}
  ~StationSeat() override { log_.set_journal(nullptr); }
  StationSeat(const StationSeat&) = delete;
  StationSeat& operator=(const StationSeat&) = delete;

  // With the log open: its changes journaled, and the log matched to what
  // the station holds; true when that changed the log.
  bool join();
  void log_changed(const LogChange& change) override { station_.log_changed(change); }

  // One look at the station for the QSO on the form, with the rig's
  // frequency on its band. The other positions' changes go to `others`; the
  // changes made in the log are the editor's to tell its listeners.
  LogUpdate look(const QsoRecord& form, std::optional<int64_t> frequency_hz, LogListener* others);

 private:
  void show(const QsoRecord& form);

  tui::Ui& ui_;
  StationLog& station_;
  IdentifiedLog& log_;
  std::string row_shown_;
  std::string also_shown_;
};

}  // namespace contest
