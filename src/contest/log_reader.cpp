#include "contest/log_reader.hpp"

namespace contest {

bool LogReader::open(const std::filesystem::path& path) {
  in_.open(path, std::ios::binary);
  return in_.is_open();
}

std::optional<QsoRecord> LogReader::next() {
  QsoBytes bytes;
  if (!in_.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
  return decode_qso(bytes);
}

void LogReader::rewind() {
  in_.clear();
  in_.seekg(0);
}

}  // namespace contest
