#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads a code page 437 text file line by line; CR LF (or a bare LF) ends a line.
class TextReader {
 public:
  bool open(const std::filesystem::path& path);
  // The next line without its line end, cut to max_chars; nothing at end of file.
  std::optional<std::string> read_line(size_t max_chars);

 private:
  std::ifstream in_;
};

// Writes a code page 437 text file with CR LF line ends. The text goes to
// the file in blocks, so that a line costs no call to the system; what is
// left goes at close() or on destruction.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter() { write_pending(); }

  // Created, or truncated when it exists.
  bool create(const std::filesystem::path& path);
  void write(std::string_view text);
  void write_line(std::string_view text);
  // True when every byte written reached the file.
  bool close();

 private:
  void write_pending();

  std::ofstream out_;
  std::string pending_;
};

}  // namespace platform
