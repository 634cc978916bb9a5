#include "contest/history/history_learner.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/fresh_directory.hpp"
#include "support/history_lock.hpp"

namespace contest {
namespace {

using namespace std::chrono;

HistoryEntry entry(const char* call) {
  return {call, "JO89AA", year(2026) / 9 / 5, "2m"};
}

// Polls until the condition holds, for at most ten seconds.
template <typename Condition>
bool eventually(Condition condition) {
  const auto deadline = steady_clock::now() + seconds{10};
  while (!condition()) {
    if (steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds{10});
  }
  return true;
}

struct HistoryLearnerTest : ::testing::Test {
  testing_support::TemporaryFolder temporary{"zepran-learner-"};
  std::filesystem::path file = temporary.path() / "history.sqlite";

  std::vector<std::string> calls() { return CallHistory(file).calls(); }
};

TEST_F(HistoryLearnerTest, WhatWaitsIsLearnedBeforeItEnds) {
  {
    HistoryLearner learner(file);
    for (const char* call : {"SM5ABC", "DL1XYZ", "G4ABC"}) learner.learn(entry(call));
  }
  EXPECT_EQ(calls(), (std::vector<std::string>{"DL1XYZ", "G4ABC", "SM5ABC"}));
}

TEST_F(HistoryLearnerTest, ALockedHistoryIsToldOnceAndLearnsWhenItIsFree) {
  // Made, so that the lock is on a history and not on an empty file.
  CallHistory(file).learn(std::vector{entry("OH2ABC")}, HistorySource::edi);
  testing_support::HistoryLock lock(file);
  ASSERT_TRUE(lock.held());
  HistoryLearner learner(file);
  learner.learn(entry("SM5ABC"));
  learner.learn(entry("DL1XYZ"));
  std::optional<HistoryFault> fault;
  ASSERT_TRUE(eventually([&] { return (fault = learner.take_fault()).has_value(); }));
  EXPECT_EQ(fault, HistoryFault::locked);
  learner.learn(entry("G4ABC"));
  lock.release();
  EXPECT_TRUE(eventually([&] { return calls().size() == 4; })) << "nothing lost while it waited";
  EXPECT_EQ(learner.take_fault(), std::nullopt) << "told once";
}

TEST_F(HistoryLearnerTest, StillLockedAtTheEndWhatWaitsIsDroppedWithoutWaiting) {
  CallHistory(file).learn(std::vector{entry("OH2ABC")}, HistorySource::edi);
  testing_support::HistoryLock lock(file);
  {
    HistoryLearner learner(file);
    learner.learn(entry("SM5ABC"));
  }
  lock.release();
  EXPECT_EQ(calls(), std::vector<std::string>{"OH2ABC"});
}

TEST_F(HistoryLearnerTest, AHistoryThatCannotBeOpenedIsToldAndNothingWaits) {
  std::filesystem::create_directories(file);  // a folder where the file should be
  HistoryLearner learner(file);
  learner.learn(entry("SM5ABC"));
  std::optional<HistoryFault> fault;
  ASSERT_TRUE(eventually([&] { return (fault = learner.take_fault()).has_value(); }));
  EXPECT_NE(fault, HistoryFault::none);
  EXPECT_NE(fault, HistoryFault::locked);
}

}  // namespace
}  // namespace contest
