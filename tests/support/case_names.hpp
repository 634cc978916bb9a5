#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A parameterized case's name, in the letters, digits and underscores gtest
// allows, spelt from words: blanks become underscores and signs and points
// words, so "-2.5 width 3" reads "Minus2Point5_width_3"; nothing reads "Empty".
std::string case_name(std::string_view words);

// A number in its shortest exact decimal form: 59.5, 12.299999999999997.
std::string shortest(double value);

}  // namespace testing_support
