#pragma once

// Which entry of QTHREC.QID belongs to which record of QTHREC.REC, once the
// two are out of step (a crash between their writes, a side file cut short,
// one written by an older run): the log's records and the side file's
// entries stand in the same order, so the match is the longest run of
// records that keep their entries in order. Identical records (F10's
// defaults are identical by nature) are told apart by their places among
// their equals, never by the next equal one found further on.

#include <cstdint>
#include <span>
#include <vector>

#include "contest/log/qso_identities.hpp"

namespace contest {

// The entries of a log's records, by their fingerprints in log order, taken
// from the side file's entries in order: as many records as can be keep
// their entries, each the entry whose fingerprint (or earlier one) is its
// own; a record with none gets a new id and no stored moment.
std::vector<IdentityEntry> match_entries(std::span<const uint32_t> fingerprints,
                                         std::span<const IdentityEntry> side_file);

}  // namespace contest
