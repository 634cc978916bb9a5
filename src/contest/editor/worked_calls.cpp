#include "contest/editor/worked_calls.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "contest/history/partial_calls.hpp"
#include "contest/log/log_reader.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr auto kByKey = [](const auto& a, const auto& b) { return a.key() < b.key(); };

// Rows against a call alone.
struct ByCall {
  template <typename Row>
  bool operator()(const Row& row, std::string_view call) const {
    return row.text() < call;
  }
  template <typename Row>
  bool operator()(std::string_view call, const Row& row) const {
    return call < row.text();
  }
};

// The bands of one call's rows, each once, ascending.
template <typename Rows>
std::vector<uint16_t> bands_in(Rows from, Rows to) {
  std::vector<uint16_t> bands;
  for (auto it = from; it != to; ++it) {
    if (bands.empty() || bands.back() != it->band_mhz) bands.push_back(it->band_mhz);
  }
  return bands;
}

}  // namespace

bool WorkedCalls::row_of(const QsoView& qso, Row& row) {
  const std::string call = platform::upper_cased(std::string(qso.call_sign));
  if (call.empty()) return false;
  row.length = static_cast<uint8_t>(std::min(call.size(), row.call.size()));
  std::copy_n(call.begin(), row.length, row.call.begin());
  row.band_mhz = qso.band_mhz;
  return true;
}

void WorkedCalls::log_changed(const LogChange& change) {
  if (change.kind == LogChange::Kind::loaded) {
    load(change.log);
    return;
  }
  if (change.before) remove(view_of(*change.before));
  if (change.after) add(view_of(*change.after));
}

void WorkedCalls::add(const QsoView& qso) {
  Row row;
  if (!row_of(qso, row)) return;
  rows_.insert(std::upper_bound(rows_.begin(), rows_.end(), row, kByKey), row);
}

void WorkedCalls::remove(const QsoView& qso) {
  Row row;
  if (!row_of(qso, row)) return;
  const auto found = std::lower_bound(rows_.begin(), rows_.end(), row, kByKey);
  if (found != rows_.end() && found->key() == row.key()) rows_.erase(found);
}

void WorkedCalls::load(const std::filesystem::path& log) {
  rows_.clear();
  LogReader reader(file_system_);
  if (!reader.open(log)) {
    rows_.shrink_to_fit();
    return;
  }
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(reader.record_count()));
  Row row;
  while (const auto qso = reader.next()) {
    if (row_of(*qso, row)) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end(), kByKey);
  rows_ = std::move(rows);
}

std::vector<WorkedCall> WorkedCalls::partial(std::string_view typed, size_t limit) const {
  std::vector<WorkedCall> found;
  const std::string text = platform::upper_cased(std::string(typed));
  if (text.size() < kPartialFrom) return found;
  // Each call once, with its bands, while `more` holds.
  const auto each_call = [this](auto from, auto more) {
    for (auto it = from; it != rows_.end();) {
      const auto to = std::upper_bound(it, rows_.end(), it->text(), ByCall());
      if (!more(it->text(), it, to)) return;
      it = to;
    }
  };
  // Those that begin with the text stand together in the sorted rows.
  each_call(std::lower_bound(rows_.begin(), rows_.end(), text, ByCall()),
            [&](std::string_view call, auto from, auto to) {
              if (found.size() >= limit || !call.starts_with(text)) return false;
              found.push_back({call, bands_in(from, to)});
              return true;
            });
  // Those that hold it further on: one search through the rows' bytes, a
  // hit's call then checked as it is; the search goes on after that call.
  const char* const bytes = reinterpret_cast<const char*>(rows_.data());
  const size_t total = rows_.size() * sizeof(Row);
  for (size_t next = 0; next < rows_.size() && found.size() < limit;) {
    const size_t start = next * sizeof(Row);
    const void* hit = memmem(bytes + start, total - start, text.data(), text.size());
    if (hit == nullptr) break;
    const auto at = rows_.begin() + (static_cast<const char*>(hit) - bytes) /
                                        static_cast<std::ptrdiff_t>(sizeof(Row));
    const std::string_view call = at->text();
    const auto from =
        std::lower_bound(rows_.begin() + static_cast<std::ptrdiff_t>(next), at, call, ByCall());
    const auto to = std::upper_bound(at, rows_.end(), call, ByCall());
    if (!call.starts_with(text) && call.find(text) != std::string_view::npos) {
      found.push_back({call, bands_in(from, to)});
    }
    next = static_cast<size_t>(to - rows_.begin());
  }
  return found;
}

std::vector<uint16_t> WorkedCalls::bands_of(std::string_view typed) const {
  const std::string call = platform::upper_cased(std::string(typed));
  const auto [from, to] = std::equal_range(rows_.begin(), rows_.end(), call, ByCall());
  return bands_in(from, to);
}

}  // namespace contest
