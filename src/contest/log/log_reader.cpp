#include "contest/log/log_reader.hpp"

#include <algorithm>
#include <span>

#include "contest/log/qso_log.hpp"

namespace contest {

bool LogReader::open(const std::filesystem::path& path) {
  file_ = platform::FileHandle::open_for_reading(file_system_, path);
  record_count_ = records_in_log_file(file_.size_in_bytes());
  rewind();
  return file_.is_open();
}

std::optional<QsoView> LogReader::next() {
  if (next_in_block_ == records_in_block_) {
    const int32_t count = std::min(kBlockRecords, record_count_ - next_record_);
    const auto bytes = std::span(block_).first(static_cast<std::size_t>(count) * kQsoRecordSize);
    if (count <= 0 || !file_.read_at(static_cast<long>(next_record_) * kQsoRecordSize, bytes)) {
      return std::nullopt;
    }
    next_record_ += count;
    records_in_block_ = static_cast<std::size_t>(count);
    next_in_block_ = 0;
  }
  const auto record = std::span(block_).subspan(next_in_block_++ * kQsoRecordSize);
  return view_qso(record.first<kQsoRecordSize>());
}

void LogReader::rewind() {
  next_record_ = 0;
  records_in_block_ = next_in_block_ = 0;
}

}  // namespace contest
