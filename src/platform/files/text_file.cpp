#include "platform/files/text_file.hpp"

#include <algorithm>
#include <span>

namespace platform {
namespace {

constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

bool TextReader::open(const std::filesystem::path& path, long max_bytes) {
  file_ = FileHandle::open_for_reading(file_system_, path);
  block_.clear();
  next_in_block_ = 0;
  offset_ = 0;
  max_bytes_ = max_bytes;
  return file_.is_open();
}

bool TextReader::fill_block() {
  block_.resize(static_cast<size_t>(std::clamp(max_bytes_ - offset_, 0L, long{kBlockBytes})));
  const long count = file_.read_up_to(offset_, block_);
  block_.resize(static_cast<size_t>(std::max(count, 0L)));
  next_in_block_ = 0;
  offset_ += static_cast<long>(block_.size());
  return !block_.empty();
}

std::optional<std::string> TextReader::read_line(size_t max_chars) {
  std::string line;
  bool any = false;  // a character or the line end taken
  for (;;) {
    if (next_in_block_ == block_.size() && !fill_block()) break;
    any = true;
    const auto rest = std::span(block_).subspan(next_in_block_);
    const auto end = std::ranges::find(rest, '\n');
    const auto taken = static_cast<size_t>(end - rest.begin());
    // One character beyond the limit is kept, so that a CR there still ends the line.
    const size_t room = max_chars + 1 - std::min(line.size(), max_chars + 1);
    line.append(rest.begin(), rest.begin() + static_cast<long>(std::min(taken, room)));
    next_in_block_ += taken;
    if (end != rest.end()) {
      ++next_in_block_;
      break;
    }
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > max_chars) line.resize(max_chars);
  return line;
}

bool TextWriter::create(const std::filesystem::path& path) {
  discard();
  path_ = path;
  work_path_ = path;
  work_path_ += ".NEW";
  pending_.clear();
  offset_ = 0;
  fault_ = WriteFault::none;
  if (file_system_.entry_kind(path_) == EntryKind::other)
    return fail(WriteFault::not_a_regular_file);
  switch (file_system_.entry_kind(work_path_)) {
    case EntryKind::none:
      break;
    case EntryKind::own_regular_file:  // left by a run that was stopped
      if (!file_system_.remove(work_path_)) return fail(WriteFault::work_file_in_the_way);
      break;
    case EntryKind::regular_file:
    case EntryKind::other:
      return fail(WriteFault::work_file_in_the_way);
  }
  file_ = FileHandle::create_new(file_system_, work_path_);
  return file_.is_open() || fail(WriteFault::not_created);
}

bool TextWriter::fail(WriteFault fault) {
  if (fault_ == WriteFault::none) fault_ = fault;
  return false;
}

void TextWriter::write(std::string_view text) {
  // A whole block or more with nothing pending goes to the file as it is, uncopied.
  if (pending_.empty() && text.size() >= kBlockBytes) {
    write_bytes(text);
    return;
  }
  pending_.append(text);
  if (pending_.size() >= kBlockBytes) write_pending();
}

void TextWriter::write_line(std::string_view text) {
  write(text);
  write("\r\n");
}

void TextWriter::write_pending() {
  if (pending_.empty()) return;
  write_bytes(pending_);
  pending_.clear();
}

void TextWriter::write_bytes(std::string_view text) {
  const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (file_.is_open() && !file_.write_at(offset_, bytes)) fail(WriteFault::not_written);
  offset_ += static_cast<long>(text.size());
}

bool TextWriter::close() {
  write_pending();
  if (!file_.is_open()) return fail(WriteFault::not_created);
  if (fault_ == WriteFault::none && !file_.sync_data()) fail(WriteFault::not_synced);
  if (fault_ != WriteFault::none) {
    discard();
    return false;
  }
  file_.close();
  if (!file_system_.rename(work_path_, path_)) {
    file_system_.remove(work_path_);
    return fail(WriteFault::not_renamed);
  }
  const auto folder = path_.parent_path();
  if (!file_system_.sync_directory(folder.empty() ? "." : folder)) {
    return fail(WriteFault::folder_not_synced);
  }
  return true;
}

void TextWriter::discard() {
  pending_.clear();
  if (!file_.is_open()) return;
  file_.close();
  file_system_.remove(work_path_);
}

}  // namespace platform
