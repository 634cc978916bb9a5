// The fault harness: four positions and an empty joiner, each the station
// log's code in a process of its own (station_position) on a nats-server of
// the test's own, faults injected while they log: a position killed -9
// mid-store (also with a full outbox), the server killed -9 mid-burst and
// started again, the server stopped while positions log, an empty
// replacement of a position, the server's store wiped, QTHREC.QID deleted.
// Then every position's exports must be the same, and the bucket, the
// outboxes and each origin's QTHREC.REC must agree; read by readers of the
// test's own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/nats/nats_link.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"
#include "support/private_nats_server.hpp"
#include "support/scripted_machine.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kBucket = "ZEPRAN_SM6XYZ_20260905_NAC";
constexpr int kChanges = 400;

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A QSO's value as the issue defines the line: ZQSO1 origin sequence stored
// frequency edits editor live|deleted record-hex.
struct Value {
  std::string origin;
  std::string sequence;
  int edits = 0;
  bool deleted = false;
  std::string record_hex;
};

Value value_of(const std::vector<std::string>& w, size_t at) {
  EXPECT_EQ(w.at(at), "ZQSO1");
  return {w.at(at + 1), w.at(at + 2), std::stoi(w.at(at + 5)), w.at(at + 7) == "deleted",
          w.at(at + 8)};
}

std::string bytes_of_hex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

class StationFaults : public ::testing::Test {
 protected:
  struct Position {
    std::string name;
    fs::path folder;
    pid_t pid = -1;
  };

  void SetUp() override {
    if (!testing_support::PrivateNatsServer::installed()) GTEST_SKIP() << "no nats-server";
    server_.start();
    for (const char* name : {"A", "B", "C", "D"}) positions_.push_back(make(name, name));
  }

  Position make(const std::string& name, const std::string& folder_name) {
    Position p{name, root_.path() / folder_name};
    fs::create_directories(p.folder);
    std::ofstream(p.folder / "ZEPRAN.CNF", std::ios::binary)
        << testing_support::config_image({"", "sm6xyz", "", "JO89AB"});
    std::ofstream(p.folder / "ZEPRAN.EXP", std::ios::binary)
        << "DATE=2026-09-05\r\nCONTEST=NAC\r\nBAND=144\r\n";
    return p;
  }

  void spawn(Position& p, int changes, int seed) {
    const std::string count = std::to_string(changes);
    const std::string seed_text = std::to_string(seed);
    const std::string folder = p.folder.string();
    const std::string url = server_.url();
    const std::string errors = (p.folder / "errors.txt").string();
    p.pid = ::fork();
    if (p.pid == 0) {
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(fd, STDERR_FILENO);
      ::execl(ZEPRAN_STATION_POSITION, ZEPRAN_STATION_POSITION, folder.c_str(), url.c_str(),
              kBucket, p.name.c_str(), count.c_str(), seed_text.c_str(), nullptr);
      ::_exit(127);
    }
  }

  // Waits for the position's run; its exit status.
  static int finish(Position& p) {
    int status = 0;
    ::waitpid(p.pid, &status, 0);
    p.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  static void kill(Position& p) {
    ::kill(p.pid, SIGKILL);
    finish(p);
  }

  void start_all(int changes) {
    for (size_t i = 0; i < positions_.size(); ++i) spawn(positions_[i], changes, 7 * i + 1);
  }
  void finish_all() {
    for (auto& p : positions_) {
      EXPECT_EQ(finish(p), 0) << p.name << ": "
                              << testing_support::file_bytes(p.folder / "errors.txt");
    }
  }
  // Each position again, so that it takes what the others did after it
  // ended, until a round brings none of them anything new.
  void settle() {
    for (int round = 0; round < 5; ++round) {
      std::vector<uintmax_t> sizes;
      for (const auto& p : positions_) sizes.push_back(fs::file_size(p.folder / "QTHREC.NET"));
      start_all(kChanges);
      finish_all();
      bool same = true;
      for (size_t i = 0; i < positions_.size(); ++i) {
        same = same && fs::file_size(positions_[i].folder / "QTHREC.NET") == sizes[i];
      }
      if (same) return;
    }
    ADD_FAILURE() << "the positions did not settle in five rounds";
  }

  // The bucket's values, watched whole.
  std::map<std::string, std::string> bucket() {
    platform::NatsLink link(server_.url(), kBucket, "harness reader");
    std::map<std::string, std::string> values;
    const auto deadline = Clock::now() + 30s;
    while (Clock::now() < deadline) {
      for (const auto& e : link.take_events()) {
        if (e.kind == platform::StationEvent::Kind::value) values[e.key] = e.value;
        if (e.kind == platform::StationEvent::Kind::caught_up) return values;
      }
      std::this_thread::sleep_for(5ms);
    }
    ADD_FAILURE() << "the bucket was not read whole";
    return values;
  }

  std::string exported(const fs::path& folder, const std::string& what) {
    const std::string command = "cd '" + folder.string() + "' && '" + ZEPRAN_BINARY + "' export " +
                                what + " --output - 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      out.append(buffer, n);
    }
    if (pipe != nullptr) ::pclose(pipe);
    return out;
  }

  // The end check of the issue; the figures of the run printed.
  void check(const char* fault) {
    Position joiner = make("J", "joiner");
    spawn(joiner, 0, 0);
    ASSERT_EQ(finish(joiner), 0);
    const auto values = bucket();

    std::map<std::string, Value> qsos;  // by key
    for (const auto& [key, line] : values) {
      if (key.starts_with("q.")) qsos[key] = value_of(words(line), 0);
    }
    // No (origin, sequence) under two ids.
    std::map<std::pair<std::string, std::string>, std::string> keys_of;
    for (const auto& [key, v] : qsos) {
      const auto [at, fresh] = keys_of.try_emplace({v.origin, v.sequence}, key);
      EXPECT_TRUE(fresh) << v.origin << " " << v.sequence << " under " << at->second << " and "
                         << key;
    }
    // Adds less deletes over all outboxes, and every acknowledged change there.
    std::set<std::string> added, deleted;
    int acknowledged = 0;
    for (const auto& p : positions_) {
      std::ifstream in(p.folder / "QTHREC.NET");
      std::map<std::string, std::string> key_of_change;
      for (std::string line; std::getline(in, line);) {
        const auto w = words(line);
        if (w.size() > 4 && w[0] == "out") {
          key_of_change[w[1]] = w[2];
          const Value v = value_of(w, 4);
          if (v.deleted) deleted.insert(w[2]);
          if (v.edits == 0 && !v.deleted) added.insert(w[2]);
        } else if (w.size() == 3 && w[0] == "ack") {
          ++acknowledged;
          EXPECT_TRUE(values.contains(key_of_change[w[1]])) << p.name << " change " << w[1];
        }
      }
    }
    size_t live = 0;
    for (const auto& [key, v] : qsos) live += v.deleted ? 0 : 1;
    size_t deleted_adds = 0;
    for (const auto& key : deleted) deleted_adds += added.contains(key) ? 1 : 0;
    EXPECT_EQ(live, added.size() - deleted_adds);
    // Each origin's QTHREC.REC is its live QSOs of the bucket in its order.
    for (const auto& p : positions_) {
      std::map<long, std::string> records;
      for (const auto& [key, v] : qsos) {
        if (v.origin == p.name && !v.deleted) records[std::stol(v.sequence)] = v.record_hex;
      }
      std::string expected;
      for (const auto& [sequence, hex] : records) expected += bytes_of_hex(hex);
      EXPECT_EQ(testing_support::file_bytes(p.folder / "QTHREC.REC"), expected) << p.name;
    }
    // Every position's exports, the joiner's too, byte for byte the same.
    // (The ADIF header's moment of creation aside.)
    const auto exported_file = [this](const fs::path& folder, const char* what) {
      return std::regex_replace(exported(folder, what),
                                std::regex("<CREATED_TIMESTAMP:15>[0-9 ]{15}"), "");
    };
    for (const char* what : {"edi --band 144", "cabrillo", "adif"}) {
      const std::string first = exported_file(positions_[0].folder, what);
      EXPECT_NE(first, "") << what;
      for (const auto& p : positions_) {
        EXPECT_TRUE(exported_file(p.folder, what) == first) << p.name << ", " << what;
      }
      EXPECT_TRUE(exported_file(joiner.folder, what) == first) << "joiner, " << what;
      for (const auto& folder : replacements_) {
        EXPECT_TRUE(exported_file(folder, what) == first) << folder << ", " << what;
      }
    }
    std::printf("[ figures  ] %s: %zu QSOs live, %zu added, %zu deleted, %d acknowledged\n", fault,
                live, added.size(), deleted.size(), acknowledged);
  }

  testing_support::PrivateNatsServer server_;
  testing_support::TemporaryFolder root_{"zepran-faults-"};
  std::vector<Position> positions_;
  std::vector<fs::path> replacements_;  // empty folders of a position, rebuilt
};

TEST_F(StationFaults, APositionKilledMidStoreAlsoWithAFullOutbox) {
  start_all(kChanges);
  for (int round = 0; round < 3; ++round) {
    std::this_thread::sleep_for(300ms);
    kill(positions_[0]);
    spawn(positions_[0], kChanges, 100 + round);
  }
  // With the server stopped, A's outbox fills; A is killed then.
  server_.pause();
  std::this_thread::sleep_for(1s);
  kill(positions_[0]);
  server_.resume();
  spawn(positions_[0], kChanges, 200);
  finish_all();
  settle();
  check("position killed -9 mid-store");
}

TEST_F(StationFaults, TheServerKilledMidBurstAndStartedAgain) {
  start_all(kChanges);
  std::this_thread::sleep_for(500ms);
  server_.kill();
  std::this_thread::sleep_for(1s);
  server_.start();
  finish_all();
  settle();
  check("server killed -9 mid-burst");
}

TEST_F(StationFaults, TheServerStoppedWhilePositionsLog) {
  start_all(kChanges);
  std::this_thread::sleep_for(300ms);
  server_.pause();
  std::this_thread::sleep_for(10s);
  const auto resumed = Clock::now();
  server_.resume();
  finish_all();
  std::printf(
      "[ figures  ] stopped 10 s: all positions settled %lld ms after it resumed\n",
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - resumed).count()));
  settle();
  check("server stopped 10 s");
}

TEST_F(StationFaults, AnEmptyReplacementOfAPositionRebuildsItsLog) {
  start_all(kChanges);
  finish_all();
  settle();
  const std::string log_of_b = testing_support::file_bytes(positions_[1].folder / "QTHREC.REC");
  Position replacement = make("B", "B-replacement");
  spawn(replacement, 0, 1);
  ASSERT_EQ(finish(replacement), 0);
  EXPECT_EQ(testing_support::file_bytes(replacement.folder / "QTHREC.REC"), log_of_b);
  replacements_.push_back(replacement.folder);
  check("empty replacement");
}

TEST_F(StationFaults, TheStoreWipedIsReseededAndALostSideFileKeepsItsIds) {
  start_all(kChanges);
  finish_all();
  server_.wipe();
  fs::remove(positions_[2].folder / "QTHREC.QID");
  server_.start();
  settle();
  check("store wiped, QTHREC.QID deleted on C");
}

TEST_F(StationFaults, EveryFaultInOneRun) {
  start_all(kChanges);
  std::this_thread::sleep_for(300ms);
  kill(positions_[0]);
  spawn(positions_[0], kChanges, 300);
  server_.kill();
  std::this_thread::sleep_for(1s);
  server_.start();
  std::this_thread::sleep_for(300ms);
  server_.pause();
  std::this_thread::sleep_for(5s);
  kill(positions_[1]);
  fs::remove(positions_[1].folder / "QTHREC.QID");
  server_.resume();
  spawn(positions_[1], kChanges, 301);
  finish_all();
  server_.wipe();
  server_.start();
  settle();
  const std::string log_of_d = testing_support::file_bytes(positions_[3].folder / "QTHREC.REC");
  Position replacement = make("D", "D-replacement");
  spawn(replacement, 0, 1);
  ASSERT_EQ(finish(replacement), 0);
  EXPECT_EQ(testing_support::file_bytes(replacement.folder / "QTHREC.REC"), log_of_d);
  replacements_.push_back(replacement.folder);
  check("every fault in one run");
}

}  // namespace
