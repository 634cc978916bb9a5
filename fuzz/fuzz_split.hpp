#pragma once

// Fuzz input cut into texts at its zero bytes.

#include <cstdint>
#include <string_view>
#include <vector>

inline std::vector<std::string_view> texts_of(const uint8_t* data, size_t size) {
  std::vector<std::string_view> texts;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find('\0', start);
    if (end == std::string_view::npos) end = all.size();
    texts.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}
