#include "platform/files/text_file.hpp"

namespace platform {
namespace {

constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

bool TextReader::open(const std::filesystem::path& path) {
  in_.open(path, std::ios::binary);
  return in_.is_open();
}

std::optional<std::string> TextReader::read_line(size_t max_chars) {
  std::string line;
  if (!in_.is_open() || !std::getline(in_, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > max_chars) line.resize(max_chars);
  return line;
}

bool TextWriter::create(const std::filesystem::path& path) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  return out_.is_open();
}

void TextWriter::write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= kBlockBytes) write_pending();
}

void TextWriter::write_line(std::string_view text) {
  write(text);
  write("\r\n");
}

void TextWriter::write_pending() {
  if (pending_.empty()) return;
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

bool TextWriter::close() {
  write_pending();
  out_.close();
  return !out_.fail();
}

}  // namespace platform
