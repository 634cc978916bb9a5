// The real program on a pseudo-terminal that the test answers for: a
// terminal that says it has sixel graphics gets the title as a sixel image,
// one that never answers the attributes query gets half blocks after a
// moment; the answer never reaches the keys.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "contest/log/qso_test_records.hpp"
#include "support/fresh_directory.hpp"
#include "support/pty_child.hpp"
#include "support/scripted_machine.hpp"

namespace journeys {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kQuery = "\x1b[c";
// The answer of a VT340-like terminal.
constexpr std::string_view kSixelAnswer = "\x1b[?63;1;2;4;6;9;15;22c";
constexpr std::string_view kSixelStart = "\x1bP";
constexpr std::string_view kSixelEnd = "\x1b\\";
constexpr auto kPatience = 20s;

// The program in a child on a fresh 80 x 25 pseudo-terminal, in a folder of
// its own; everything it writes to the terminal is kept.
class PtyProgram {
 public:
  PtyProgram()
      : child_([this](int /*report*/) {
          if (chdir(dir_.path.c_str()) != 0) return 127;
          const std::string home = "HOME=" + dir_.path.string();
          const std::string runtime = "XDG_RUNTIME_DIR=" + std::string(getenv("XDG_RUNTIME_DIR"));
          const std::string sanitizer =
              "ASAN_OPTIONS=log_path=" + (dir_.path / "sanitizer").string();
          char* const argv[] = {const_cast<char*>(ZEPRAN_BINARY), nullptr};
          char* const env[] = {
              const_cast<char*>("TERM=xterm-256color"), const_cast<char*>("LANG=C.UTF-8"),
              const_cast<char*>(home.c_str()),          const_cast<char*>(runtime.c_str()),
              const_cast<char*>(sanitizer.c_str()),     nullptr};
          execve(ZEPRAN_BINARY, argv, env);
          return 127;
        }) {}

  // Reads until the output since `from` holds the text; false on timeout.
  bool read_until(std::string_view text, size_t from = 0,
                  std::chrono::milliseconds patience = kPatience) {
    const auto deadline = Clock::now() + patience;
    while (output_.find(text, from) == std::string::npos) {
      if (Clock::now() >= deadline || !read_some(deadline)) return false;
    }
    return true;
  }
  // Reads whatever comes for this long.
  void read_for(std::chrono::milliseconds span) {
    const auto deadline = Clock::now() + span;
    while (read_some(deadline)) {
    }
  }
  void type(std::string_view bytes) { child_.type(bytes); }
  // The exit status (-signal when a signal killed it), or -1 when it did not
  // end in time.
  int wait_for_exit() {
    for (const auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
      read_for(50ms);
      if (const auto status = child_.ended()) return *status;
    }
    return -1;
  }
  const std::string& output() const { return output_; }
  // The program's working folder, read once it gets there.
  const std::filesystem::path& folder() const { return dir_.path; }

 private:
  // A folder of its own, gone once the program is.
  struct Folder {
    Folder() : path(testing_support::fresh_directory("zepran-pty-")) {}
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path path;
  };

  bool read_some(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    const std::string got = child_.read_some(static_cast<int>(left.count()));
    output_ += got;
    return !got.empty();
  }

  Folder dir_;
  testing_support::PtyChild child_;
  std::string output_;
};

TEST(SixelJourney, SixelTerminalGetsTheTitleAsAnImageAndTheAnswerNeverReachesTheKeys) {
  PtyProgram program;
  ASSERT_TRUE(program.read_until(kQuery)) << "the program asks the terminal what it is";
  // The answer, and a key typed right after it.
  program.type(std::string(kSixelAnswer) + "z");
  ASSERT_TRUE(program.read_until(kSixelStart)) << "a sixel image starts";
  const size_t image = program.output().find(kSixelStart);
  ASSERT_TRUE(program.read_until(kSixelEnd, image)) << "and ends";
  EXPECT_NE(program.output().find("\"1;1;640;350", image), std::string::npos)
      << "a 640 x 350 image";
  EXPECT_EQ(program.output().find("\xe2\x96\x80"), std::string::npos) << "no half blocks";

  // The typed key skipped the tune and was read by the title.
  ASSERT_TRUE(program.read_until("Welcome", image));
  const size_t welcome = program.output().find("Welcome", image);
  program.read_for(700ms);
  EXPECT_EQ(program.output().find("enter your choice", welcome), std::string::npos)
      << "neither the answer nor the key dismissed the welcome window";
  program.type(" ");
  ASSERT_TRUE(program.read_until("enter your choice", welcome));
  program.type("x\r");
  EXPECT_EQ(program.wait_for_exit(), 0);
}

// Alt-M in the editor shows the map as one 640 x 350 image, its numbers in
// it rather than on the page, and Esc gives the form back.
TEST(SixelJourney, TheMapInTheEditorIsASixelImageOnASixelTerminal) {
  PtyProgram program;
  std::ofstream(program.folder() / "ZEPRAN.CNF", std::ios::binary) << testing_support::config_image(
      {"", "", "", "JO89SJ", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"});
  std::ofstream(program.folder() / "QTHREC.REC", std::ios::binary)
      << contest::log_of({contest::stored({144, "SM5ABC", 12.3, "59", "59", "KP20LE", "SSB", ""})});
  ASSERT_TRUE(program.read_until(kQuery));
  program.type(kSixelAnswer);
  ASSERT_TRUE(program.read_until("Welcome"));
  program.type("\r");
  ASSERT_TRUE(program.read_until("enter your choice"));
  program.type("m\r");
  ASSERT_TRUE(program.read_until("enter data for Vhf test"));
  program.type("v\r");
  ASSERT_TRUE(program.read_until("Delete old file"));
  program.type("n");
  ASSERT_TRUE(program.read_until("QSO to bee entered"));
  const size_t editor = program.output().size();

  program.type("\x1bm");
  ASSERT_TRUE(program.read_until(kSixelStart, editor)) << "the map starts";
  const size_t image = program.output().find(kSixelStart, editor);
  ASSERT_TRUE(program.read_until(kSixelEnd, image)) << "and ends";
  EXPECT_NE(program.output().find("\"1;1;640;350", image), std::string::npos)
      << "a 640 x 350 image";
  EXPECT_EQ(program.output().find("Tab: next band", editor), std::string::npos)
      << "the numbers are in the image, not on the page";
  program.type("\x1b");
  ASSERT_TRUE(program.read_until("QSO to bee entered", image)) << "the form again";
}

TEST(SixelJourney, TerminalThatNeverAnswersGetsHalfBlocksAfterAMoment) {
  PtyProgram program;
  ASSERT_TRUE(program.read_until(kQuery));
  const size_t asked = program.output().find(kQuery);
  ASSERT_TRUE(program.read_until("\xe2\x96\x80", asked)) << "the globe in half blocks";
  program.type("z");
  ASSERT_TRUE(program.read_until("Welcome", asked));
  EXPECT_EQ(program.output().find("\x1bP", asked), std::string::npos) << "no sixel image";
}

}  // namespace
}  // namespace journeys
