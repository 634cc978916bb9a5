#include <cstdint>
#include <string_view>

#include "contest/log/calls.hpp"
#include "contest/log/report_fields.hpp"
#include "fuzz_check.hpp"
#include "platform/seven_bit.hpp"

// The first byte chooses the mode; the rest is the typed text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr std::string_view kModes[] = {"SSB", "CW", "RTTY", "PSK31", "FT8", "SSTV", ""};
  const std::string_view mode = kModes[data[0] % std::size(kModes)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto report = contest::split_report(text, contest::mode_of(mode).report);
  FUZZ_CHECK(text.find(report.rst) != std::string_view::npos);
  if (report.serial) {
    FUZZ_CHECK(report.rst.size() <= 3);
    FUZZ_CHECK(*report.serial >= 0);
    FUZZ_CHECK(contest::serial_text(*report.serial).size() >= 3);
  }

  const std::string_view base = contest::base_call(text);
  FUZZ_CHECK(base.find('/') == std::string_view::npos);
  FUZZ_CHECK(base.empty() || (base.data() >= text.data() && base.end() <= text.end()));

  const std::string ascii = platform::ascii_text(text);
  for (const char c : ascii) FUZZ_CHECK(c >= 32 && c < 127);
  FUZZ_CHECK(ascii.empty() || (ascii.front() != ' ' && ascii.back() != ' '));
  FUZZ_CHECK(ascii.size() <= 2 * text.size());  // ß is ss, æ ae
  // No bracket or brace comes from a letter.
  const auto plain = [](std::string_view t) { return t.find_first_of("[\\]{|}") == t.npos; };
  if (plain(text)) FUZZ_CHECK(plain(ascii));
  FUZZ_CHECK(platform::ascii_text(ascii) == ascii);
  return 0;
}
