#include "contest/history/history_learner.hpp"

#include <chrono>
#include <iterator>
#include <utility>
#include <vector>

namespace contest {
namespace {

// How long a locked history is left alone before the next try.
constexpr std::chrono::seconds kLockedPause{1};

}  // namespace

HistoryLearner::HistoryLearner(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { run(); }) {}

HistoryLearner::~HistoryLearner() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void HistoryLearner::learn(HistoryEntry entry) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(entry));
  }
  changed_.notify_all();
}

std::optional<HistoryFault> HistoryLearner::take_fault() {
  std::lock_guard lock(mutex_);
  return std::exchange(untold_, std::nullopt);
}

void HistoryLearner::note(HistoryFault fault) {
  if (fault == told_) return;
  told_ = fault;
  untold_ = fault;
}

bool HistoryLearner::learn_waiting(CallHistory& history) {
  std::vector<HistoryEntry> batch;
  {
    std::lock_guard lock(mutex_);
    batch.assign(waiting_.begin(), waiting_.end());
  }
  const bool learned = history.learn(batch, HistorySource::editor).has_value();
  const HistoryFault fault = history.fault();
  const bool locked = !learned && fault == HistoryFault::locked;
  std::lock_guard lock(mutex_);
  // Learned, or never to be: either way the batch leaves the queue; what came meanwhile stays.
  if (!locked) waiting_.erase(waiting_.begin(), waiting_.begin() + std::ssize(batch));
  if (!learned) note(fault);
  return !locked;
}

void HistoryLearner::run() {
  std::optional<CallHistory> history;
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    const bool last_try = ending_;
    lock.unlock();
    if (!history) history.emplace(file_);
    const bool done = learn_waiting(*history);
    // One that could not be opened (locked while it was made, say) is opened again next time.
    if (!history->usable()) history.reset();
    lock.lock();
    if (last_try) return;
    if (!done) changed_.wait_for(lock, kLockedPause, [this] { return ending_; });
  }
}

}  // namespace contest
