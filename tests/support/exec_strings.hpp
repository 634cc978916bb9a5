#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The strings as the null-ended array of pointers that exec and spawn take;
// it points into `strings`, which must outlive it.
inline std::vector<char*> exec_strings(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const auto& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace testing_support
