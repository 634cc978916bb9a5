#include <cstdint>
#include <string_view>

#include "contest/history/history_import.hpp"
#include "fuzz_check.hpp"
#include "geodesy/locator.hpp"

// The first byte chooses the reader (or the choice by content); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto day = std::chrono::year(2025) / 6 / 1;
  contest::ImportedFile file;
  switch (data[0] % 7) {
    case 0:
      file = contest::read_edi_calls(text);
      break;
    case 1:
      file = contest::read_adif_calls(text);
      break;
    case 2:
      file = contest::read_cabrillo_calls(text);
      break;
    case 3:
      file = contest::read_call_list(text, day);
      break;
    case 4:
      file = contest::read_call_table(text, day);
      break;
    case 5:
      file = contest::read_adx_calls(text);
      break;
    default:
      file = contest::read_history_text(text, day);
      FUZZ_CHECK(file.source == contest::text_kind(text));
      break;
  }
  // Whatever the bytes, an entry is a call and a locator the history keeps, on a real day.
  for (const auto& entry : file.entries) {
    FUZZ_CHECK(contest::history_call(entry.call) == entry.call);
    FUZZ_CHECK(contest::history_locator(entry.locator) == entry.locator);
    FUZZ_CHECK(entry.date.ok());
  }
  size_t last = 0;
  for (const auto& unread : file.unread) {
    FUZZ_CHECK(unread.line >= 1 && unread.line >= last);
    FUZZ_CHECK(!unread.reason.empty());
    last = unread.line;
  }
  FUZZ_CHECK(file.entries.size() + file.unread.size() + file.without_locator <= size + 1);
  return 0;
}
