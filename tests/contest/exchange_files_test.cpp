#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "contest/exchange_log_fixture.hpp"
#include "contest/log_export.hpp"
#include "station/config_file.hpp"
#include "support/scripted_machine.hpp"

namespace contest {
namespace {

using namespace std::chrono;

constexpr sys_seconds kCreated = sys_days{2026y / 9 / 6} + 10h + 11min + 12s;

ExportOutcome exported(ExchangeFormat format,
                       const std::vector<QsoRecord>& log = kExchangeLog) {
  testing_support::ScriptedMachine machine;
  machine.write_file("ZEPRAN.CNF", station_config());
  machine.write_file("QTHREC.REC", log_of(log));
  station::ConfigFile config(machine.files);
  return prepare_export(machine.files, config, exchange_answers(format), kCreated);
}

[[maybe_unused]] std::string golden(const std::string& name) {
  std::ifstream in(std::string(ZEPRAN_GOLDEN_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ExchangeGolden, Dump) {
  for (auto f : {ExchangeFormat::edi, ExchangeFormat::cabrillo, ExchangeFormat::adif}) {
    const auto o = exported(f);
    ASSERT_FALSE(o.problem);
    std::ofstream("/tmp/golden_" + o.file_name, std::ios::binary) << o.file.text;
    std::cout << result_text(o, o.file_name, 0) << "\n";
  }
}

}  // namespace
}  // namespace contest
