#include <cstdint>
#include <string_view>

#include "contest/exchange/exchange_answers.hpp"
#include "fuzz_check.hpp"

// What is written reads back as the answers it was written from.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const contest::ExportAnswers answers = contest::read_export_answers(text);
  const std::string written = contest::export_answers_text(answers);
  const contest::ExportAnswers again = contest::read_export_answers(written);
  FUZZ_CHECK(again == answers || text.find('\r') != std::string_view::npos);
  FUZZ_CHECK(contest::export_answers_text(again) == written);
  return 0;
}
