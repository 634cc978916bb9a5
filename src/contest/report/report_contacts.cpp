#include "contest/report/report_contacts.hpp"

#include <utility>

namespace contest {

void ReportContacts::take_station(StationQsos qsos) {
  station_ = std::move(qsos);
  in_order_ = station_->in_order();
  next_ = 0;
}

std::optional<ReportContact> ReportContacts::next() {
  if (!station_) {
    const auto record = log_.next();
    if (!record) return std::nullopt;
    return ReportContact{*record};
  }
  if (next_ == in_order_.size()) return std::nullopt;
  const StationEntry& entry = *in_order_[next_++];
  return ReportContact{view_qso(entry.bytes), !station_->counts(entry.id)};
}

void ReportContacts::rewind() {
  if (station_) {
    next_ = 0;
  } else {
    log_.rewind();
  }
}

}  // namespace contest
