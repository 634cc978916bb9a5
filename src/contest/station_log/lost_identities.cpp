#include "contest/station_log/lost_identities.hpp"

#include "contest/station_log/station_journal.hpp"
#include "contest/station_log/station_log.hpp"

namespace contest {

std::set<QsoId> ids_in_log(const IdentifiedLog& log) {
  std::set<QsoId> ids;
  for (int32_t i = 0; i < log.log_count(); ++i) {
    if (const QsoIdentity* identity = log.identity(i)) ids.insert(identity->id);
  }
  return ids;
}

bool give_back_lost_identities(IdentifiedLog& log, const StationQsos& qsos,
                               std::string_view position) {
  bool changed = false;
  std::set<QsoId> in_log = ids_in_log(log);
  for (int32_t i = 0; i < log.log_count(); ++i) {
    const QsoIdentity* identity = log.identity(i);
    const auto record = log.read_qso(i);
    if (identity == nullptr || identity->stored_at || !record) continue;
    const QsoBytes bytes = encode_qso(*record);
    const StationEntry* lost = nullptr;
    for (const auto& [id, entry] : qsos.all()) {
      if (entry.origin != position || entry.bytes != bytes || in_log.contains(id)) continue;
      if (lost == nullptr || (lost->deleted && !entry.deleted)) lost = &entry;
    }
    if (lost == nullptr) continue;
    in_log.erase(identity->id);
    log.adopt_identity(i, {lost->id, stored_moment(*lost), lost->frequency_hz});
    changed = true;
    in_log.insert(lost->id);
  }
  return changed;
}

IdentifiedLog::LostIdentities lost_identities_of_station_folder(const platform::Files& files,
                                                                platform::FileSystem& file_system) {
  return [&files, &file_system](IdentifiedLog& log) {
    if (!files.exists(kStationJournalName)) return;
    const auto contents = read_station_journal(files, file_system);
    // Each change this position wrote names it as the editor.
    if (!contents || contents->written.empty()) return;
    give_back_lost_identities(log, station_qsos_of(*contents, contest_day(files, file_system)),
                              contents->written.front().entry.editor);
  };
}

}  // namespace contest
