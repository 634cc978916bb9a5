#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

// Throws the message when a condition the measurement relies on fails.
inline void check(bool ok, std::string_view what) {
  if (!ok) throw std::runtime_error(std::string(what));
}

}  // namespace bench
