// One position of the fault harness: its log layer (QTHREC.REC, QTHREC.QID,
// QTHREC.NET) on the real server, driven by a script of QSOs through the
// code the editor uses. It goes on where a killed run stopped (the changes
// of its folder count), and ends once the server has all it holds.
//
//   station_position FOLDER URL BUCKET POSITION CHANGES SEED

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "contest/log/identified_log.hpp"
#include "contest/station_log/station_log.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/nats/nats_link.hpp"
#include "platform/wall_clock.hpp"

namespace {

using namespace std::chrono_literals;
using contest::LogChange;

constexpr int kCalls = 300;  // few enough that two positions work the same call on a band
constexpr uint16_t kBands[] = {144, 432};

contest::QsoRecord qso(std::mt19937& random) {
  contest::QsoRecord r;
  r.band_mhz = kBands[random() % 2];
  r.call_sign = "SM" + std::to_string(random() % kCalls) + "X";
  r.time_gmt = static_cast<double>(random() % 24) + static_cast<double>(random() % 60) / 100.0;
  r.rst_sent = "59" + std::to_string(100 + random() % 900);
  r.rst_received = "59";
  r.locator = "JO89AB";
  r.mode = "SSB";
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: station_position FOLDER URL BUCKET POSITION CHANGES SEED\n");
    return 2;
  }
  const std::string position = argv[4];
  const uint64_t changes = std::strtoull(argv[5], nullptr, 10);
  platform::PosixFileSystem disk;
  platform::Files files(disk, argv[1]);
  platform::SystemClock clock;
  platform::NatsLink link(argv[2], argv[3], "harness " + position);
  contest::StationLog station(files, disk, link, position);
  contest::IdentifiedLog log(files, disk, clock);
  if (!station.open()) return 3;
  log.open_log();
  log.set_journal(&station);
  station.match_log(log);
  const auto look = [&] { station.update_log(log, station.poll()); };

  std::mt19937 random(
      static_cast<unsigned>(std::strtoul(argv[6], nullptr, 10) + station.changes_made()));
  while (station.changes_made() < changes) {
    const int roll = static_cast<int>(random() % 100);
    const int32_t count = log.log_count();
    if (roll < 10 && count > 0) {
      const int32_t i = static_cast<int32_t>(random() % static_cast<unsigned>(count));
      auto record = *log.read_qso(i);
      record.notes = "edit " + std::to_string(random() % 1000);
      const auto before = log.read_qso(i);
      if (log.write_qso(i, record)) {
        station.log_changed(LogChange::corrected(i, before, record, *log.identity(i)));
      }
    } else if (roll < 12 && count > 0) {
      const int32_t i = static_cast<int32_t>(random() % static_cast<unsigned>(count));
      const auto identity = *log.identity(i);
      if (log.delete_qso(i)) station.log_changed(LogChange::deleted(i, std::nullopt, identity));
    } else if (roll < 14) {
      // Another position's QSO deleted from here.
      const auto live = station.qsos().in_order();
      std::vector<const contest::StationEntry*> others;
      for (const auto* e : live) {
        if (e->origin != position) others.push_back(e);
      }
      if (!others.empty() &&
          !station.change_others_qso(others[random() % others.size()]->id, std::nullopt)) {
        return 4;
      }
      if (others.empty()) continue;
    } else {
      const auto record = qso(random);
      if (log.append_qso(record)) {
        station.log_changed(
            LogChange::stored(log.log_count() - 1, record, *log.identity(log.log_count() - 1)));
      }
    }
    look();
  }
  // Until the server has everything, and a while more for the others' last changes.
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  auto quiet_since = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < deadline) {
    look();
    if (!station.settled()) quiet_since = std::chrono::steady_clock::now();
    if (std::chrono::steady_clock::now() - quiet_since > 2s) {
      log.close_log();
      return 0;
    }
    std::this_thread::sleep_for(2ms);
  }
  return 5;
}
