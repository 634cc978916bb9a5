#include "journeys/journey_test.hpp"

#include <chrono>
#include <fstream>
#include <thread>

#include "support/file_bytes.hpp"

namespace journeys {

void JourneyTest::TearDown() {
  EXPECT_EQ(session.sanitizer_report(), "");
  EXPECT_EQ(session.program_errors(), "") << "nothing on stderr before or after the screen";
}

std::string JourneyTest::file(const char* name) const {
  return testing_support::file_bytes(session.work_dir() / name);
}

void JourneyTest::enter(std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    if (*text) session.type(text);
    session.press({"Enter"});
  }
}

void JourneyTest::suggestions_off() const {
  std::ofstream(session.work_dir() / "ZEPRAN.SUG", std::ios::binary) << "suggestions off\r\n";
}

::testing::AssertionResult JourneyTest::eventually(std::string_view what,
                                                   const std::function<bool()>& holds,
                                                   TmuxSession::Duration patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return ::testing::AssertionFailure()
             << "no " << what << " within " << patience.count() << " ms";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ::testing::AssertionSuccess();
}

void JourneyTest::escape() {
  const std::string before = session.capture().dump();
  session.press({"Escape"});
  EXPECT_TRUE(session.wait_until("the screen after Esc",
                                 [&](const Screen& screen) { return screen.dump() != before; }));
}

}  // namespace journeys
