#pragma once

#include <filesystem>
#include <string>

#include "support/file_bytes.hpp"

namespace contest {

// A hand-checked file of tests/golden.
inline std::string golden(const std::string& name) {
  return testing_support::file_bytes(std::filesystem::path(ZEPRAN_GOLDEN_DIR) / name);
}

}  // namespace contest
