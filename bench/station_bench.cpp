// The station log on a nats-server of the benchmark's own (not a test): a
// store on one position to the change taken on another, beside a value
// written on a bare link to it given by another's watcher, the local store with
// and without the outbox, the positions agreeing after the server resumes, an
// empty joiner's replay of the bucket, and a connected position's idle CPU
// beside one without the station. Passes interleaved; nothing fails on a figure.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.hpp"
#include "contest/log/identified_log.hpp"
#include "contest/station_log/station_log.hpp"
#include "contest/station_log/station_names.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/nats/nats_link.hpp"
#include "platform/wall_clock.hpp"
#include "support/fresh_directory.hpp"
#include "support/private_nats_server.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using contest::LogChange;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

contest::QsoRecord qso(int n) {
  contest::QsoRecord r;
  r.band_mhz = 144;
  r.call_sign = "SM" + std::to_string(n % 1000) + "AB";
  r.time_gmt = 12.30;
  r.rst_sent = "59" + std::to_string(100 + n % 900);
  r.rst_received = "59";
  r.locator = "JO89AB";
  r.mode = "SSB";
  return r;
}

// A position: its folder, log and, when a server is named, its station log.
struct Position {
  Position(const std::string& url, const std::string& bucket, const std::string& name)
      : folder("zepran-bench-station-") {
    if (!url.empty()) {
      link = std::make_unique<platform::NatsLink>(url, bucket, "bench " + name);
      station = std::make_unique<contest::StationLog>(files, disk, *link, name);
      station->open();
    }
    log.open_log();
    if (station) {
      log.set_journal(station.get());
      station->match_log(log);
    }
  }

  void store(int n) {
    const auto record = qso(n);
    if (!log.append_qso(record)) std::abort();
    if (station) {
      station->log_changed(
          LogChange::stored(log.log_count() - 1, record, *log.identity(log.log_count() - 1)));
    }
  }
  void look() {
    if (station) station->update_log(log, station->poll());
  }
  bool caught_up_with(size_t qsos) const { return station->qsos().live_count() >= qsos; }
  void wait_until(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + 60s;
    while (!done() && Clock::now() < deadline) {
      look();
      std::this_thread::sleep_for(50us);
    }
  }

  testing_support::TemporaryFolder folder;
  platform::PosixFileSystem disk;
  platform::Files files{disk, folder.path()};
  platform::SystemClock clock;
  contest::IdentifiedLog log{files, disk, clock};
  std::unique_ptr<platform::NatsLink> link;
  std::unique_ptr<contest::StationLog> station;
};

// Two links to one bucket and nothing else: no log, no station log. What
// they take is the server's and the link's share of store to shown.
class BareLinks {
 public:
  explicit BareLinks(const std::string& url)
      : writer_(url, "BENCH_BARE", "bench bare writer"),
        watcher_(url, "BENCH_BARE", "bench bare watcher") {
    bool written_ready = false;
    bool watched_ready = false;
    const auto deadline = Clock::now() + 60s;
    while (!(written_ready && watched_ready) && Clock::now() < deadline) {
      for (const auto& event : writer_.take_events()) {
        written_ready |= event.kind == platform::StationEvent::Kind::connected;
      }
      for (const auto& event : watcher_.take_events()) {
        watched_ready |= event.kind == platform::StationEvent::Kind::caught_up;
      }
      std::this_thread::sleep_for(1ms);
    }
  }

  // A new key written until the watcher gives it, looked for as the station's are.
  double write_to_seen_ms() {
    const std::string key = contest::qso_key(contest::new_qso_id());
    const auto start = Clock::now();
    writer_.write({next_tag_++, key, "bare", 0});
    const auto deadline = start + 60s;
    for (bool seen = false; !seen && Clock::now() < deadline;) {
      for (const auto& event : watcher_.take_events()) seen |= event.key == key;
      if (!seen) std::this_thread::sleep_for(50us);
    }
    const double ms = ms_since(start);
    writer_.take_events();
    return ms;
  }

 private:
  platform::NatsLink writer_;
  platform::NatsLink watcher_;
  uint64_t next_tag_ = 1;
};

double process_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

const std::string kFiller = "F";

// The bucket filled with `count` QSOs by one writer, waited for.
void fill(const std::string& url, const std::string& bucket, int count) {
  platform::NatsLink link(url, bucket, "bench filler");
  for (int n = 0; n < count; ++n) {
    contest::StationEntry e;
    e.id = contest::new_qso_id();
    e.origin = kFiller;
    e.editor = kFiller;
    e.sequence = static_cast<uint64_t>(n + 1);
    e.bytes = contest::encode_qso(qso(n));
    link.write({static_cast<uint64_t>(n + 1), contest::qso_key(e.id), contest::value_line(e), 0});
  }
  int answered = 0;
  const auto deadline = Clock::now() + 120s;
  while (answered < count && Clock::now() < deadline) {
    for (const auto& event : link.take_events()) {
      answered += event.kind == platform::StationEvent::Kind::written ? 1 : 0;
    }
    std::this_thread::sleep_for(1ms);
  }
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!testing_support::PrivateNatsServer::installed()) {
    std::printf("no nats-server: nothing measured\n");
    return 0;
  }
  testing_support::PrivateNatsServer server;
  server.start();
  const std::string url = server.url();
  constexpr int kPasses = 5;
  constexpr int kStores = 200;

  // Store to shown beside the bare links, and the store with the outbox
  // beside the store without.
  {
    Position a(url, "BENCH_SHOWN", "A");
    Position b(url, "BENCH_SHOWN", "B");
    Position plain("", "", "P");
    BareLinks bare(url);
    a.wait_until([&] { return a.station->online(); });
    b.wait_until([&] { return b.station->online(); });
    bench::Figures figures;
    int n = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
      std::vector<double> shown;
      std::vector<double> bare_seen;
      double with_station = 0;
      double without = 0;
      for (int i = 0; i < kStores; ++i, ++n) {
        const auto start = Clock::now();
        plain.store(n);
        without += ms_since(start);
        const auto stored = Clock::now();
        a.store(n);
        with_station += ms_since(stored);
        const size_t want = static_cast<size_t>(n + 1);
        b.wait_until([&] { return b.caught_up_with(want); });
        shown.push_back(ms_since(stored));
        a.look();
        bare_seen.push_back(bare.write_to_seen_ms());
      }
      std::ranges::sort(shown);
      std::ranges::sort(bare_seen);
      figures.add("station_store_to_shown_ms p50", shown[shown.size() / 2]);
      figures.add("station_store_to_shown_ms p99", shown[shown.size() * 99 / 100]);
      figures.add("bare link write_to_seen_ms p50", bare_seen[bare_seen.size() / 2]);
      figures.add("bare link write_to_seen_ms p99", bare_seen[bare_seen.size() * 99 / 100]);
      figures.add("store_ms without a station", without / kStores);
      figures.add("store_ms with the outbox", with_station / kStores);
      figures.add("store with the outbox / without", with_station / without);
    }
    figures.print();

    // The positions agreeing after the server resumes: A logs while it is stopped.
    bench::Figures converge;
    for (int pass = 0; pass < kPasses; ++pass) {
      server.pause();
      for (int i = 0; i < 20; ++i, ++n) {
        a.store(n);
        a.look();
      }
      std::this_thread::sleep_for(3s);
      const auto resumed = Clock::now();
      server.resume();
      const size_t want = static_cast<size_t>(n);
      b.wait_until([&] {
        a.look();
        return b.caught_up_with(want) && a.station->waiting() == 0;
      });
      converge.add("station_converge_ms after a 3 s stop", ms_since(resumed));
    }
    converge.print();
  }

  // An empty joiner's replay of the bucket.
  for (const int size : {5000, 20000}) {
    const std::string bucket = "BENCH_REPLAY_" + std::to_string(size);
    fill(url, bucket, size);
    bench::Figures replay;
    for (int pass = 0; pass < kPasses; ++pass) {
      const auto start = Clock::now();
      Position joiner(url, bucket, "J");
      joiner.wait_until([&] { return joiner.caught_up_with(static_cast<size_t>(size)); });
      replay.add("station_replay_ms of " + std::to_string(size) + " QSOs", ms_since(start));
    }
    replay.print();
  }

  // Idle CPU over 10 s: a connected position looking every 250 ms as the
  // editor does, beside the same process without the station.
  {
    bench::Figures idle;
    for (int pass = 0; pass < 3; ++pass) {
      for (const bool connected : {false, true}) {
        Position position(connected ? url : "", "BENCH_IDLE", "I");
        std::this_thread::sleep_for(1s);
        const double cpu = process_cpu_seconds();
        const auto start = Clock::now();
        while (Clock::now() - start < 10s) {
          position.look();
          std::this_thread::sleep_for(250ms);
        }
        const double percent = 100.0 * (process_cpu_seconds() - cpu) / (ms_since(start) / 1000.0);
        idle.add(connected ? "idle CPU % with the station connected" : "idle CPU % without",
                 percent);
      }
    }
    idle.print();
  }
  return 0;
}
