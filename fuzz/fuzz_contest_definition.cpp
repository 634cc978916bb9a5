#include <cstdint>
#include <string_view>

#include "contest/scoring/contest_definition.hpp"
#include "fuzz_check.hpp"

// Any bytes are a line of ZEPRAN.DCL.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::string_view counted = line.substr(0, contest::kDeclarationLineLimit);
  const contest::DeclaredLine declared = contest::read_declaration_line(line);

  // A rule is on exactly when its letter, in either case, is among the counted bytes.
  for (char letter = 'A'; letter <= 'I'; ++letter) {
    const bool there =
        counted.find(letter) != std::string_view::npos ||
        counted.find(static_cast<char>(letter - 'A' + 'a')) != std::string_view::npos;
    FUZZ_CHECK(declared.choices[contest::choice_index(letter)] == there);
  }
  // The digits are the counted ones, in order, at most 70.
  size_t next = 0;
  for (const char digit : declared.digits) {
    FUZZ_CHECK(digit >= '0' && digit <= '9');
    next = counted.find(digit, next);
    FUZZ_CHECK(next != std::string_view::npos);
    ++next;
  }
  FUZZ_CHECK(declared.digits.size() <= 70);
  return 0;
}
