#include "contest/log_reader.hpp"

#include <span>

namespace contest {

bool LogReader::open(const std::filesystem::path& path) {
  in_.open(path, std::ios::binary);
  return in_.is_open();
}

std::optional<QsoView> LogReader::next() {
  if (next_in_block_ == records_in_block_) {
    in_.read(reinterpret_cast<char*>(block_.data()), static_cast<std::streamsize>(block_.size()));
    records_in_block_ = static_cast<std::size_t>(in_.gcount()) / kQsoRecordSize;
    next_in_block_ = 0;
    if (records_in_block_ == 0) return std::nullopt;
  }
  const auto record = std::span(block_).subspan(next_in_block_++ * kQsoRecordSize);
  return view_qso(record.first<kQsoRecordSize>());
}

void LogReader::rewind() {
  in_.clear();
  in_.seekg(0);
  records_in_block_ = next_in_block_ = 0;
}

}  // namespace contest
