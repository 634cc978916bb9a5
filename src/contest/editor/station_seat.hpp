#pragma once

// The station log in the QSO editor: the log matched to the station when it
// opens, each change of the log journaled before it is made and sent after,
// and, while a field waits for its keys, a look at the station: the changes
// it made to this position's QSOs made in the log, the other positions' QSOs
// given to the partial-call check, the station's row and "also worked on B
// hh.mm" on the aids panel, and what the operator is to know in the header.
// The operating aids count the whole station, in station order, from the
// moment it joins.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "contest/editor/operating_aids.hpp"
#include "contest/editor/station_aids.hpp"
#include "contest/log/identified_log.hpp"
#include "contest/log/log_change.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/station_log/station_log.hpp"
#include "tui/ui.hpp"

namespace contest {

class StationSeat : public LogListener {
 public:
  StationSeat(tui::Ui& ui, StationLog& station, IdentifiedLog& log, OperatingAids& aids)
      : ui_(ui), station_(station), log_(log), aids_(aids) {}
  ~StationSeat() override {
    station_.leave_band();
    log_.set_journal(nullptr);
  }
  StationSeat(const StationSeat&) = delete;
  StationSeat& operator=(const StationSeat&) = delete;

  // With the log open: its changes journaled, and the log matched to what
  // the station holds; true when that changed the log.
  bool join();
  void log_changed(const LogChange& change) override;

  // One look at the station for the QSO on the form (a new one: its band
  // is the position's), with the rig's frequency on its band. The other
  // positions' changes go to `others`; the changes made in the log are the
  // editor's to tell its listeners.
  LogUpdate look(const QsoRecord& form, bool new_qso, std::optional<int64_t> frequency_hz,
                 std::span<LogListener* const> others);

  // Where the log's record at `position` stands in the aids' index.
  std::optional<int32_t> aids_place(int32_t position) const;

 private:
  void show(const QsoRecord& form);
  // The aids' index built again when the station's QSOs changed.
  void follow_station();

  tui::Ui& ui_;
  StationLog& station_;
  IdentifiedLog& log_;
  OperatingAids& aids_;
  std::optional<uint64_t> aids_built_;  // the station's changes the index holds
  StationPlaces aids_places_;
  std::string row_shown_;
  std::string also_shown_;
};

}  // namespace contest
