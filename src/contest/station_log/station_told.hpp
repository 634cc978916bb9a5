#pragma once

// What the station log has to tell the operator, as what happened and its
// values: the editor words it in the screen's language.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace contest {

// A position present runs another program version than this one.
struct OtherVersion {
  std::string position;
  std::string version;
};

// This position does not join: a position present runs another version.
struct JoinRefused {
  std::string position;
  std::string version;
};

// The bucket's epoch changed: this position's QSOs were sent to the new server.
struct NewServer {};

// One of this position's QSOs was deleted on another position meanwhile.
struct DeletedThere {
  std::string call;
  std::string position;
};

// One of this position's QSOs was corrected on another position as well.
struct CorrectedThere {
  std::string call;
  std::string position;
};

// This computer's clock is ahead of the server's (behind when negative).
struct ClockOff {
  std::chrono::milliseconds off;
};

// A serial this position sent on the band was sent by another position too.
struct SerialClash {
  std::string band;  // as operators name it: 2m, 70cm
  int serial = 0;
  std::string position;
};

using StationTold = std::variant<OtherVersion, JoinRefused, NewServer, DeletedThere, CorrectedThere,
                                 ClockOff, SerialClash>;

// The station's row of the editor's panel.
struct StationPanel {
  enum class State { no_server, refused, joined };
  State state = State::no_server;
  std::vector<std::pair<std::string, uint16_t>> present;  // positions and their bands
  size_t waiting = 0;                                     // not acknowledged yet
};

}  // namespace contest
