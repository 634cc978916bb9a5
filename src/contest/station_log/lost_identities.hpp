#pragma once

// A QSO whose QTHREC.QID entry a power cut lost gets a new id at the next
// open; the outbox line written before its record still holds the id the
// station knows it by, and gives it back, joined to the station or not.

#include <set>
#include <string_view>

#include "contest/log/identified_log.hpp"
#include "contest/station_log/station_qsos.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"

namespace contest {

// The ids of the log's records.
std::set<QsoId> ids_in_log(const IdentifiedLog& log);

// Each record whose entry was lost (a new id, no stored moment) takes the id
// of a QSO of this position with its bytes that no record holds: a live
// one's first, else one deleted since. True when one did.
bool give_back_lost_identities(IdentifiedLog& log, const StationQsos& qsos,
                               std::string_view position);

// The same from QTHREC.NET beside the log, read without changing it;
// nothing without the file.
IdentifiedLog::LostIdentities lost_identities_of_station_folder(const platform::Files& files,
                                                                platform::FileSystem& file_system);

}  // namespace contest
