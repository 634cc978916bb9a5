#pragma once

// The one order of the station's QSOs, the same on every position: which QSO
// of a dupe counts first, and the order of the exchange files. By the QSO's
// date and time (its time of day on the day its stored moment puts it),
// then by the stored moment, then by the id.

#include <chrono>
#include <tuple>

#include "contest/log/qso_dates.hpp"
#include "contest/station_log/station_entry.hpp"

namespace contest {

// The QSO's date and time; its stored moment, to the minute, for a record
// whose time no clock shows. A QSO without a stored moment (a log begun
// before its side file) is of its time on the contest's first day.
QsoTime station_time(const StationEntry& entry, std::chrono::sys_days contest_day);

// Where a QSO stands in station order: of two keys the smaller goes first.
using StationKey = std::tuple<QsoTime, std::chrono::sys_seconds, QsoId>;
StationKey station_key(const StationEntry& entry, std::chrono::sys_days contest_day);

// Of two values of one QSO, whether `candidate` is the one the station keeps
// over `held`: a delete over a live value, else the one with more edits;
// between two values of as many edits, the later editor's name and then the
// greater bytes, so that every position picks the same.
bool prevails(const StationEntry& candidate, const StationEntry& held);

// A change made here on a value the station has since changed (the
// compare-and-set lost): laid on top of the station's value, one edit more;
// nothing when the station's value is a delete, which wins.
std::optional<StationEntry> laid_on_top(const StationEntry& mine, const StationEntry& current);

}  // namespace contest
