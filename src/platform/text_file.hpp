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

// Writes a code page 437 text file with CR LF line ends.
class TextWriter {
 public:
  // Created, or truncated when it exists.
  bool create(const std::filesystem::path& path);
  void write(std::string_view text);
  void write_line(std::string_view text);
  // True when every byte written reached the file.
  bool close();

 private:
  std::ofstream out_;
};

}  // namespace platform
