#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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

}  // namespace platform
