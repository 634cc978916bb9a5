#pragma once

// The call history learning the QSOs the editor stores, on a thread of its
// own with a connection of its own, so that a store never waits for the
// history: not for its write, and not for another program that holds it
// locked. What cannot be learned yet waits in order; what cannot be learned
// at all is dropped, and the fault is told once to whoever asks.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "contest/history/call_history.hpp"
#include "contest/history/history_entry.hpp"

namespace contest {

class HistoryLearner {
 public:
  // The history in `file`, opened on the thread when the first entry comes.
  explicit HistoryLearner(std::filesystem::path file);
  // Gives what still waits one last try, then ends the thread.
  ~HistoryLearner();
  HistoryLearner(const HistoryLearner&) = delete;
  HistoryLearner& operator=(const HistoryLearner&) = delete;

  // Never blocks.
  void learn(HistoryEntry entry);
  // A fault met since the last call, once each time it changes.
  std::optional<HistoryFault> take_fault();

 private:
  void run();
  // One try at what waits, outside the lock; false while the history is locked.
  bool learn_waiting(CallHistory& history);
  void note(HistoryFault fault);

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<HistoryEntry> waiting_;
  bool ending_ = false;
  HistoryFault told_ = HistoryFault::none;
  std::optional<HistoryFault> untold_;
  std::thread thread_;  // last: it starts when everything above is made
};

}  // namespace contest
