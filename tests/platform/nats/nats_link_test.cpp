// NatsLink against a nats-server of the test's own: writes safe to repeat,
// the bucket watched from its start, and a server killed, restarted or wiped.

#include "platform/nats/nats_link.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "support/private_nats_server.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Kind = StationEvent::Kind;

// A link's events, gathered as they come.
class Heard {
 public:
  explicit Heard(StationLink& link) : link_(link) {}

  // The first event not yet taken that matches, taken; waited for a while at most.
  std::optional<StationEvent> next(const std::function<bool(const StationEvent&)>& matches) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
      if (const auto found = std::ranges::find_if(events_, matches); found != events_.end()) {
        StationEvent event = std::move(*found);
        events_.erase(found);
        return event;
      }
      if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(5ms);
      for (auto& event : link_.take_events()) events_.push_back(std::move(event));
    }
  }
  std::optional<StationEvent> next(Kind kind) {
    return next([kind](const StationEvent& e) { return e.kind == kind; });
  }
  std::optional<StationEvent> outcome(uint64_t tag) {
    return next([tag](const StationEvent& e) {
      return e.tag == tag &&
             (e.kind == Kind::written || e.kind == Kind::refused || e.kind == Kind::failed);
    });
  }

 private:
  StationLink& link_;
  std::vector<StationEvent> events_;
};

class NatsLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::PrivateNatsServer::installed()) GTEST_SKIP() << "no nats-server";
    server_.start();
  }

  testing_support::PrivateNatsServer server_;
};

TEST_F(NatsLinkTest, ACreateIsIfAbsentAndAnUpdateIsOnTheRevisionSeen) {
  NatsLink link(server_.url(), "ZEPRAN_T_20260905_A", "test");
  Heard heard(link);
  ASSERT_TRUE(heard.next(Kind::connected));
  ASSERT_TRUE(heard.next(Kind::caught_up));

  link.write({1, "q.1", "first", 0});
  const auto created = heard.outcome(1);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->kind, Kind::written);
  // The same create again landed before: written, at the same revision.
  link.write({2, "q.1", "first", 0});
  EXPECT_EQ(heard.outcome(2),
            (StationEvent{.kind = Kind::written, .tag = 2, .revision = created->revision}));
  // Another value: refused, with the value the bucket holds.
  link.write({3, "q.1", "other", 0});
  EXPECT_EQ(heard.outcome(3), (StationEvent{.kind = Kind::refused,
                                            .tag = 3,
                                            .key = "q.1",
                                            .value = "first",
                                            .revision = created->revision}));

  link.write({4, "q.1", "edited", created->revision});
  const auto updated = heard.outcome(4);
  ASSERT_TRUE(updated);
  EXPECT_EQ(updated->kind, Kind::written);
  EXPECT_GT(updated->revision, created->revision);
  // On a revision that is no longer the key's: refused.
  link.write({5, "q.1", "edited late", created->revision});
  EXPECT_EQ(heard.outcome(5), (StationEvent{.kind = Kind::refused,
                                            .tag = 5,
                                            .key = "q.1",
                                            .value = "edited",
                                            .revision = updated->revision}));

  // Each value was watched as it came.
  const auto seen = heard.next(
      [](const StationEvent& e) { return e.kind == Kind::value && e.value == "edited"; });
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->revision, updated->revision);
}

TEST_F(NatsLinkTest, ANewLinkIsGivenTheWholeBucketThenFollowsIt) {
  NatsLink writer(server_.url(), "ZEPRAN_T_20260905_B", "writer");
  Heard written(writer);
  for (uint64_t n = 1; n <= 50; ++n) writer.write({n, "q." + std::to_string(n), "v", 0});
  ASSERT_TRUE(written.outcome(50));

  NatsLink reader(server_.url(), "ZEPRAN_T_20260905_B", "reader");
  Heard heard(reader);
  const auto connected = heard.next(Kind::connected);
  ASSERT_TRUE(connected);
  EXPECT_EQ(connected->last_sequence, 50u);
  int values = 0;
  for (;;) {
    const auto event = heard.next(
        [](const StationEvent& e) { return e.kind == Kind::value || e.kind == Kind::caught_up; });
    ASSERT_TRUE(event);
    if (event->kind == Kind::caught_up) break;
    ++values;
  }
  EXPECT_EQ(values, 50);
  writer.write({51, "q.51", "late", 0});
  EXPECT_TRUE(heard.next([](const StationEvent& e) { return e.key == "q.51"; }));
}

TEST_F(NatsLinkTest, AServerKilledAndStartedAgainIsReachedAgainAndWatchedFromItsStart) {
  NatsLink link(server_.url(), "ZEPRAN_T_20260905_C", "test");
  Heard heard(link);
  ASSERT_TRUE(heard.next(Kind::connected));
  link.write({1, "q.1", "kept", 0});
  ASSERT_EQ(heard.outcome(1)->kind, Kind::written);
  server_.kill();
  ASSERT_TRUE(heard.next(Kind::lost));
  // Without the server a write fails at once, to be sent again.
  link.write({2, "q.2", "later", 0});
  EXPECT_EQ(heard.outcome(2)->kind, Kind::failed);
  server_.start();
  ASSERT_TRUE(heard.next(Kind::connected));
  EXPECT_TRUE(heard.next([](const StationEvent& e) { return e.value == "kept"; }));
  ASSERT_TRUE(heard.next(Kind::caught_up));
  link.write({3, "q.2", "later", 0});
  EXPECT_EQ(heard.outcome(3)->kind, Kind::written);
}

TEST_F(NatsLinkTest, AWipedServerGetsTheBucketMadeAgain) {
  NatsLink link(server_.url(), "ZEPRAN_T_20260905_D", "test");
  Heard heard(link);
  ASSERT_TRUE(heard.next(Kind::connected));
  link.write({1, "q.1", "lost", 0});
  ASSERT_EQ(heard.outcome(1)->kind, Kind::written);
  server_.wipe();
  server_.start();
  const auto connected = heard.next(
      [](const StationEvent& e) { return e.kind == Kind::connected && e.last_sequence == 0; });
  ASSERT_TRUE(connected);
  link.write({2, "q.1", "again", 0});
  EXPECT_EQ(heard.outcome(2)->kind, Kind::written);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(NatsLinkTest, AValuePutReadsTheServersClockBetweenItsSendingAndItsAnswer) {
  NatsLink link(server_.url(), "ZEPRAN_T_20260905_C", "test");
  Heard heard(link);
  ASSERT_TRUE(heard.next(Kind::caught_up));
  const auto before = std::chrono::system_clock::now();
  link.put("pos.A", "here");
  const auto read = heard.next(Kind::clock);
  const auto after = std::chrono::system_clock::now();
  ASSERT_TRUE(read);
  // The server runs on this computer's clock.
  EXPECT_LE(before - 1ms, read->clock.sent);
  EXPECT_LE(read->clock.sent, read->clock.answered);
  EXPECT_LE(read->clock.answered, after + 1ms);
  EXPECT_LE(read->clock.sent - 1ms, read->clock.server);
  EXPECT_LE(read->clock.server, read->clock.answered + 1ms);
}

}  // namespace
}  // namespace platform
