#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// A file of fixed-size records without header, record n at byte n * size.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile() { close(); }

  // An existing file, for reading and writing.
  bool open_existing(const std::filesystem::path& path);
  // Created, or truncated when it exists, for reading and writing.
  bool create(const std::filesystem::path& path);
  void close();
  bool is_open() const { return fd_ >= 0; }

  // A short or failed read gives false; the bytes past what was read are zero.
  bool read(long record, std::span<uint8_t> bytes);
  bool write(long record, std::span<const uint8_t> bytes);
  long size_in_bytes() const;

 private:
  int fd_ = -1;
};

}  // namespace platform
