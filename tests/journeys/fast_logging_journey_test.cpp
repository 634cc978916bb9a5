// The real program logging a 60-QSO VHF contest with suggestions on: twice,
// with an empty call history and with one imported from an earlier
// contest's EDI file; the keys of each QSO counted, and QTHREC.REC equal
// byte for byte to the plan's records as this test encodes them itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "journeys/journey_test.hpp"
#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/file_bytes.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

using namespace std::chrono;

// One record of QTHREC.REC as the log's definition lays it out: 61 bytes,
// counted strings zero-filled past their text, the time a six-byte real.
struct PlanRecord {
  int band;
  std::string call;
  double time;
  std::string sent;
  std::string received;
  std::string locator;
  std::string mode;
};

// The six-byte real: exponent biased by 129, then a 39-bit mantissa with an
// implicit leading 1, least significant byte first, the sign in the top bit.
std::array<unsigned char, 6> real6(double value) {
  std::array<unsigned char, 6> bytes{};
  if (value == 0) return bytes;
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent
  auto mantissa = static_cast<unsigned long long>(std::llround((2 * fraction - 1) * 0x8000000000));
  if (mantissa == 0x8000000000ULL) {
    mantissa = 0;
    ++exponent;
  }
  bytes[0] = static_cast<unsigned char>(exponent + 128);
  for (int i = 1; i <= 5; ++i, mantissa >>= 8) bytes[i] = static_cast<unsigned char>(mantissa);
  return bytes;
}

void append_counted(std::string& out, const std::string& text, size_t capacity) {
  out += static_cast<char>(text.size());
  out += text;
  out.append(capacity - text.size(), '\0');
}

std::string record_bytes(const PlanRecord& r) {
  std::string out;
  out += static_cast<char>(r.band & 0xff);
  out += static_cast<char>(r.band >> 8);
  append_counted(out, r.call, 10);
  for (const unsigned char b : real6(r.time)) out += static_cast<char>(b);
  append_counted(out, r.sent, 7);
  append_counted(out, r.received, 7);
  append_counted(out, r.locator, 7);
  append_counted(out, r.mode, 5);
  append_counted(out, "", 11);
  return out;
}

// One QSO of the plan as the operator logs it.
struct PlanQso {
  int band;
  std::string call;
  const char* mode;
  int received_serial;
  std::string locator;
  std::optional<std::string> time_typed{};  // else the clock's
  bool inserted = false;                    // with F10, after the one before
  bool corrected = false;                   // its received serial typed again after the store
  bool deleted = false;                     // deleted again after the store
};

std::string call_of(int station) {
  const char* prefixes[] = {"SM5", "SM4", "OH2", "LA1", "OZ1", "DL1", "SM7"};
  std::string call = prefixes[station % 7];
  call += static_cast<char>('A' + station % 5);
  call += static_cast<char>('B' + station / 5 % 24);
  call += static_cast<char>('C' + station % 11);
  if (station % 8 == 5) call += "/P";
  return call;
}

std::string locator_of(int station) {
  std::string locator = "JO";
  locator += static_cast<char>('5' + station % 5);
  locator += static_cast<char>('0' + station % 10);
  locator += static_cast<char>('A' + station % 24);
  locator += static_cast<char>('X' - station % 20);
  return locator;
}

// 35 QSOs on 144 MHz CW, then 25 on 432 SSB, 20 of them stations worked on
// 144 before; a dupe, an insert, a QSO at midnight, a correction, a delete.
std::vector<PlanQso> the_plan() {
  std::vector<PlanQso> plan;
  for (int i = 0; i < 35; ++i) {
    const int station = i == 12 ? 3 : i;  // QSO 13 is a dupe of QSO 4
    plan.push_back({144, call_of(station), "CW", 100 + i * 7, locator_of(station)});
  }
  plan[24].inserted = true;
  plan[24].time_typed = "1015";
  for (int i = 0; i < 25; ++i) {
    const int station = i < 20 ? i * 35 / 20 : 40 + i;
    plan.push_back({432, call_of(station), "SSB", 50 + i * 3, locator_of(station)});
  }
  plan[40].time_typed = "0";
  plan[45].corrected = true;
  plan[50].deleted = true;
  return plan;
}

std::string serial(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

std::string padded(std::string report) {
  report.resize(6, ' ');
  return report;
}

std::string usual(const char* mode) {
  return std::string(mode) == "CW" ? "599" : "59";
}

// The clock's minute as the time field takes it, hh.mm.
double clock_time(system_clock::time_point at) {
  const auto minute = duration_cast<minutes>(at - floor<days>(at)).count();
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d", static_cast<int>(minute / 60),
                static_cast<int>(minute % 60));
  return std::stod(text);
}

double typed_time(const std::string& typed) {
  std::string text = typed;
  if (text.size() > 2) text.insert(text.size() - 2, ".");
  return std::stod(text);
}

// The earlier contest's EDI file: every station of the plan, a year ago.
std::string earlier_contest_edi(const std::vector<PlanQso>& plan) {
  const auto last_year = year_month_day(floor<days>(system_clock::now())).year() - years{1};
  char date[16];
  std::snprintf(date, sizeof date, "%02d0606", static_cast<int>(last_year) % 100);
  std::string edi =
      "[REG1TEST;1]\r\nTName=NAC\r\nPCall=SM6XYZ\r\nPWWLo=JO99AB\r\nPBand=144 MHz\r\n";
  edi += "[QSORecords;" + std::to_string(plan.size()) + "]\r\n";
  for (const auto& qso : plan) {
    edi += std::string(date) + ";1200;" + qso.call + ";1;599;001;599;001;;" + qso.locator +
           ";100;;;;\r\n";
  }
  return edi;
}

class FastLoggingJourney : public JourneyTest {
 protected:
  void SetUp() override {
    std::ofstream(session.work_dir() / "ZEPRAN.CNF", std::ios::binary)
        << testing_support::config_image(
               {"", "", "", "JO99AB", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
  }

  int keys_ = 0;
  void type(const std::string& text) {
    if (text.empty()) return;
    session.type(text);
    keys_ += static_cast<int>(text.size());
  }
  void press(const char* key) {
    session.press({key});
    ++keys_;
  }
  void enter(const std::string& text) {
    type(text);
    press("Enter");
  }

  ::testing::AssertionResult records_are(size_t count) {
    return eventually("QTHREC.REC of " + std::to_string(count) + " records",
                      [&] { return file("QTHREC.REC").size() == count * 61; });
  }
  ::testing::AssertionResult at_new_qso(size_t number) {
    char header[32];
    std::snprintf(header, sizeof header, "QSO to bee entered (%4zu)", number);
    return session.shows(5, 10, header);
  }

  struct Logged {
    std::vector<int> keys;                          // of each QSO
    std::vector<std::vector<PlanRecord>> expected;  // what the log may hold, each a choice
  };

  // Logs the plan into a new log. `known` says whether the program knows
  // each QSO's locator by the time it is typed.
  Logged log_plan(const std::vector<PlanQso>& plan, const std::vector<bool>& known) {
    Logged logged;
    std::vector<PlanRecord> log;
    std::vector<std::optional<PlanRecord>> other_minute;  // the store may cross a minute
    int band = 144;
    std::string mode = "CW";
    bool at_band = true;  // the cursor: the band of the first QSO, else the call
    for (size_t i = 0; i < plan.size(); ++i) {
      const PlanQso& qso = plan[i];
      keys_ = 0;
      const auto before = system_clock::now();
      if (qso.inserted) {
        press("F10");
        type("y");
      } else if (qso.band != band) {
        if (!at_band) press("Up");
        enter(std::to_string(qso.band));
      } else if (at_band) {
        press("Enter");
      }
      enter(qso.call);
      const bool mode_changes = !qso.inserted && qso.mode != mode;
      if (mode_changes) {
        press("Down");
        press("Down");
        enter(qso.mode);
      }
      if (qso.time_typed && !qso.inserted) {
        press("Up");
        press("Up");
      }
      if (qso.time_typed) enter(*qso.time_typed);
      enter(std::to_string(qso.received_serial));
      if (!known[i]) enter(qso.locator);
      const size_t count = log.size() + 1;
      EXPECT_TRUE(records_are(count)) << qso.call;
      if (!qso.inserted) {
        EXPECT_TRUE(at_new_qso(count + 1)) << qso.call;
      }

      // The record as the plan says: the band's next serial sent, none in an inserted QSO.
      const char* qso_mode = qso.inserted ? "CW" : qso.mode;
      int next_serial = 1;
      for (const auto& r : log) {
        const size_t rst = usual(r.mode.c_str()).size();
        if (r.band == qso.band && r.sent[rst] != ' ') {
          next_serial = std::max(next_serial, std::stoi(r.sent.substr(rst)) + 1);
        }
      }
      PlanRecord record{qso.band,
                        qso.call,
                        qso.time_typed ? typed_time(*qso.time_typed) : clock_time(before),
                        padded(usual(qso_mode) + (qso.inserted ? "" : serial(next_serial))),
                        padded(usual(qso_mode) + serial(qso.received_serial)),
                        qso.locator,
                        qso_mode};
      if (qso.inserted) {
        EXPECT_TRUE(eventually("the inserted QSO completed", [&] {
          return file("QTHREC.REC").substr((count - 1) * 61, 61) == record_bytes(record);
        }));
      }
      const auto after = system_clock::now();
      std::optional<PlanRecord> later;
      if (!qso.time_typed && clock_time(after) != record.time) {
        later = record;
        later->time = clock_time(after);
      }
      log.push_back(record);
      other_minute.push_back(later);
      at_band = qso.inserted;

      if (qso.inserted) {
        // Back to a new QSO: Down through the fields and past the last record.
        for (int row = 8; row <= 14; ++row) press("Down");
        EXPECT_TRUE(at_new_qso(count + 1));
        at_band = true;
      }
      if (qso.corrected) {
        // Up to the band and to the QSO; Enter through it, the serial typed again.
        press("Up");
        press("Up");
        for (int field = 0; field < 4; ++field) press("Enter");
        const int corrected = qso.received_serial + 100;
        enter(usual(qso.mode) + serial(corrected));
        press("Enter");
        press("Enter");
        log.back().received = padded(usual(qso.mode) + serial(corrected));
        if (other_minute.back()) other_minute.back()->received = log.back().received;
        EXPECT_TRUE(eventually("the correction on the disk", [&] {
          const std::string bytes = file("QTHREC.REC");
          if (bytes.size() < 61) return false;
          const std::string last = bytes.substr(bytes.size() - 61);
          return last == record_bytes(log.back()) ||
                 (other_minute.back() && last == record_bytes(*other_minute.back()));
        }));
        for (int row = 8; row <= 14; ++row) press("Down");
        EXPECT_TRUE(at_new_qso(count + 1));
        at_band = true;
      }
      if (qso.deleted) {
        press("Up");
        press("Up");
        press("F9");
        type("y");
        log.pop_back();
        other_minute.pop_back();
        EXPECT_TRUE(records_are(log.size()));
        EXPECT_TRUE(at_new_qso(log.size() + 1));
        at_band = true;
      }
      band = qso.inserted ? band : qso.band;
      if (qso.inserted) {
        // A new QSO after the inserted one takes its band and mode: the class's.
        band = 144;
        mode = "CW";
      } else {
        mode = qso.mode;
      }
      logged.keys.push_back(keys_);
    }
    logged.expected.push_back(log);
    std::vector<PlanRecord> alternative = log;
    for (size_t i = 0; i < log.size(); ++i) {
      if (other_minute[i]) alternative[i] = *other_minute[i];
    }
    logged.expected.push_back(alternative);
    return logged;
  }

  // The log equals the plan byte for byte, each QSO at the minute it was stored.
  void expect_plan_logged(const Logged& logged) {
    const std::string log = file("QTHREC.REC");
    const auto& plan = logged.expected[0];
    const auto& other = logged.expected[1];
    ASSERT_EQ(log.size(), plan.size() * 61);
    for (size_t i = 0; i < plan.size(); ++i) {
      const std::string bytes = log.substr(i * 61, 61);
      EXPECT_TRUE(bytes == record_bytes(plan[i]) || bytes == record_bytes(other[i]))
          << "record " << i << " " << plan[i].call << " " << plan[i].sent << " " << plan[i].received
          << " " << plan[i].time;
    }
  }

  static int median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }
};

// Which locators the log itself knows by the time each is typed: an earlier
// QSO of the very same call that is still in the log.
std::vector<bool> known_from_the_log(const std::vector<PlanQso>& plan) {
  std::vector<bool> known;
  for (size_t i = 0; i < plan.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i; ++j)
      seen = seen || (plan[j].call == plan[i].call && !plan[j].deleted);
    known.push_back(seen);
  }
  return known;
}

TEST_F(FastLoggingJourney, SixtyQsosWithAnEmptyHistory) {
  const auto plan = the_plan();
  ASSERT_TRUE(open_new_vhf_log(session, {"--history", (session.home_dir() / "h.sqlite").string()}));
  const Logged logged = log_plan(plan, known_from_the_log(plan));
  expect_plan_logged(logged);
  std::cout << "keys per QSO with an empty history, median of " << plan.size() << ": "
            << median(logged.keys) << "\n";
  RecordProperty("keys_per_qso_empty_history", median(logged.keys));
}

TEST_F(FastLoggingJourney, SixtyQsosWithAHistoryImportedFromAnEarlierContest) {
  const auto plan = the_plan();
  const auto edi = session.home_dir() / "NAC2025.EDI";
  const auto history = session.home_dir() / "h.sqlite";
  std::ofstream(edi, std::ios::binary) << earlier_contest_edi(plan);
  const std::string import = std::string(ZEPRAN_BINARY) + " history import '" + edi.string() +
                             "' --history '" + history.string() + "' >/dev/null";
  ASSERT_EQ(std::system(import.c_str()), 0);
  ASSERT_TRUE(open_new_vhf_log(session, {"--history", history.string()}));
  const Logged logged = log_plan(plan, std::vector<bool>(plan.size(), true));
  expect_plan_logged(logged);
  std::cout << "keys per QSO with last year's EDI file imported, median of " << plan.size() << ": "
            << median(logged.keys) << "\n";
  RecordProperty("keys_per_qso_imported_history", median(logged.keys));
}

}  // namespace
}  // namespace journeys
