#pragma once

// A contest log report on a fresh machine: a station configured in every
// field, a log of QSOs and a VHF test to report on.

#include <string>
#include <string_view>
#include <vector>

#include "contest/log/qso_record.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/report/contest_report.hpp"
#include "platform/cp437.hpp"
#include "support/screen_run.hpp"

namespace contest {

inline std::string station_config(std::string_view page_length = "62",
                                  std::string_view home_locator = "JO89XJ",
                                  std::string_view language = "0") {
  return testing_support::config_image(
      {"Ann Operator", "SM0XYZ", platform::cp437::from_utf8("Storgatan 1, 352 30 Växjö"),
       std::string(home_locator), "FT-1000 HF", "Dipole", "IC-275 VHF", "9 el Yagi", "IC-475 UHF",
       "21 el Yagi", "SHF transverter", "Dish 60 cm", std::string(page_length), "14", "1", "4",
       std::string(language)});
}

// n contacts from SM6AAA on, one square east of home each.
inline std::vector<QsoRecord> contacts(int n) {
  std::vector<QsoRecord> records;
  for (int i = 0; i < n; ++i) {
    const std::string call = {'S', 'M', '6', char('A' + i / 26 % 26), char('A' + i % 26), 'A'};
    const std::string locator = {'J', 'O', char('0' + i % 10), '7', 'M', 'M'};
    records.push_back({144, call, 10 + (i % 60) / 100.0, "59    ", "59    ", locator, "SSB", ""});
  }
  return records;
}

struct ReportRun : testing_support::ScreenRun {
  ReportRun() : config(machine.files, machine.file_system) {
    machine.write_file("ZEPRAN.CNF", station_config());
    setup.test_name = "NAC VHF";
    setup.test_date = "1993-06-12";
    setup.scoring_choices[choice_index('B')] = true;
    setup.scoring_choices[choice_index('F')] = true;
    setup.bonus_factor = 500;
  }

  void write_log(const std::vector<QsoRecord>& records) {
    machine.write_file("QTHREC.REC", log_of(records));
  }

  // The report of the contest menu's entry with this value, for the typed keys.
  void report(const std::string& keys, LogVariant variant = {2, false},
              ReportScope scope = ReportScope::position) {
    config.open();
    run(keys, [&] { write_contest_log(ui, config, setup, variant, last_report_name, scope); });
  }

  std::string report_file() const { return machine.read_file(last_report_name + ".PRI"); }
  std::vector<std::string> report_lines() const {
    std::vector<std::string> lines;
    const std::string text = report_file();
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
  }

  station::ConfigFile config;
  ContestSetup setup;
  std::string last_report_name;
};

}  // namespace contest
