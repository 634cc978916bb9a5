#pragma once

// The contacts a report is made of, read once for the totals and once more
// for the table: the position's own log record by record, or the whole
// station's QSOs in station order, where the later QSO of a dupe is marked.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "contest/log/log_reader.hpp"
#include "contest/log/qso_record.hpp"
#include "contest/station_log/station_qsos.hpp"
#include "platform/files/file_system.hpp"

namespace contest {

struct ReportContact {
  QsoView record;     // valid until the next contact
  bool dupe = false;  // the later QSO of a dupe in station order
};

class ReportContacts {
 public:
  explicit ReportContacts(platform::FileSystem& file_system) : log_(file_system) {}

  bool open_log(const std::filesystem::path& path) { return log_.open(path); }
  void take_station(StationQsos qsos);

  std::optional<ReportContact> next();
  // Back to the first contact.
  void rewind();

 private:
  LogReader log_;
  std::optional<StationQsos> station_;
  std::vector<const StationEntry*> in_order_;
  size_t next_ = 0;
};

}  // namespace contest
