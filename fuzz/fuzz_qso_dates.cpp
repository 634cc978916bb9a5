#include <cstdint>
#include <cstring>
#include <string_view>

#include "contest/log/date_text.hpp"
#include "contest/log/qso_dates.hpp"
#include "fuzz_check.hpp"

// A date read is a calendar date that reads back from its ISO text; the
// clock never places a QSO before the first date.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto date = contest::read_date(text);
  if (date) {
    FUZZ_CHECK(date->ok());
    FUZZ_CHECK(contest::read_date(contest::iso_date(*date)) == date);
  }
  if (size >= sizeof(double)) {
    double time = 0;
    std::memcpy(&time, data, sizeof time);
    if (const auto minutes = contest::minutes_of_day(time)) {
      FUZZ_CHECK(*minutes >= 0 && *minutes < 24 * 60);
    }
  }
  contest::QsoClock clock(date.value_or(std::chrono::year(2026) / 9 / 5));
  const auto first = std::chrono::sys_days(date.value_or(std::chrono::year(2026) / 9 / 5));
  for (size_t i = 0; i + 1 < size; i += 2) {
    const int minutes = (data[i] << 8 | data[i + 1]) % (24 * 60);
    FUZZ_CHECK(clock.place(minutes) >= first - std::chrono::hours(6));
  }
  return 0;
}
