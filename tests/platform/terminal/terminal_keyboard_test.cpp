// The terminal as keyboard, fed raw bytes on a pseudo-terminal: a Terminal in
// a forked child reads codes and sends them back through a pipe.

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/terminal/terminal.hpp"
#include "support/pty_child.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Codes = std::vector<uint8_t>;

// Ends what a child reads: Ctrl-Z, which nothing else reads as.
constexpr std::string_view kEnd = "\x1a";
constexpr uint8_t kEndCode = 0x1a;
constexpr int kPatienceMs = 10000;
// Longer than any wait for the rest of a keystroke, so that what follows
// comes as a keystroke of its own.
constexpr auto kApart = 200ms;

enum ChildStatus { read_all = 0, terminal_gone = 3, failed = 4 };

// A Terminal in a child on a fresh pseudo-terminal, in this locale. Without
// colours the terminal is not asked what it can show.
testing_support::PtyChild terminal_child(const char* locale,
                                         const std::function<void(Terminal&, int report)>& body,
                                         const char* type = "vt100") {
  return testing_support::PtyChild([&](int report) {
    setenv("TERM", type, 1);
    setenv("LC_ALL", locale, 1);
    try {
      const TextPage page;
      Terminal terminal(page);
      body(terminal, report);
      return read_all;
    } catch (const std::runtime_error&) {
      return terminal_gone;
    } catch (...) {
      return failed;
    }
  });
}

void send(int report, std::string_view bytes) {
  [[maybe_unused]] const ssize_t written = write(report, bytes.data(), bytes.size());
}

// Reads codes until the end code and reports them.
void read_codes(Terminal& terminal, int report) {
  std::string codes;
  for (uint8_t code = terminal.read_key(); code != kEndCode; code = terminal.read_key()) {
    codes.push_back(static_cast<char>(code));
  }
  send(report, codes);
}

Codes as_codes(const std::string& bytes) {
  return Codes(bytes.begin(), bytes.end());
}

TEST(TerminalKeyboard, RawBytesReadAsKeysAndStrayOnesAreDropped) {
  constexpr std::string_view kDown = "\x1bOB";  // as a vt100 sends it
  const struct {
    const char* what;
    const char* locale;
    std::string typed;
    Codes codes;
  } cases[] = {
      {"UTF-8 ä", "C.UTF-8", "\xc3\xa4", {132}},
      {"a lead byte cut short by Down",
       "C.UTF-8",
       std::string("\xc3") + std::string(kDown),
       {0, 80}},
      {"a lead byte cut short by a letter",
       "C.UTF-8",
       "\xc3"
       "a",
       {'a'}},
      {"Latin-1 ä before Down", "C.UTF-8", std::string("\xe4") + std::string(kDown), {132, 0, 80}},
      {"Latin-1 ä before a letter",
       "C.UTF-8",
       "\xe4"
       "a",
       {132, 'a'}},
      {"Latin-1 ä alone", "C.UTF-8", "\xe4", {132}},
      {"Latin-1 ä on a 7-bit locale", "C", "\xe4", {132}},
      {"a continuation byte alone",
       "C.UTF-8",
       "\xa4"
       "a",
       {'a'}},
      {"an 8-bit CSI Up, then Down",
       "C.UTF-8",
       std::string("\x9b\x41") + std::string(kDown),
       {0, 72, 0, 80}},
      {"an 8-bit CSI sequence no key has", "C.UTF-8", "\x9b\x32\x30\x30~", {0, 28}},
      {"Down", "C.UTF-8", std::string(kDown), {0, 80}},
      {"Esc alone", "C.UTF-8", "\x1b", {27}},
      {"two Escs at once", "C.UTF-8", "\x1b\x1b", {27, 27}},
      {"Alt-H", "C.UTF-8", "\x1bh", {0, 35}},
      {"Alt-1",
       "C.UTF-8",
       "\x1b"
       "1",
       {0, 28}},
      {"Alt-Enter", "C.UTF-8", "\x1b\r", {0, 28}},
      {"Alt-ä", "C.UTF-8", "\x1b\xc3\xa4", {0, 28}},
      {"Alt-O", "C.UTF-8", "\x1bO", {0, 24}},
      {"a sequence no key has", "C.UTF-8", "\x1b[200~", {0, 28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto child = terminal_child(c.locale, read_codes);
    std::this_thread::sleep_for(kApart);
    child.type(c.typed);
    std::this_thread::sleep_for(kApart);
    child.type("Q");  // a plain key after it reads as itself
    child.type(kEnd);
    const std::string report = child.report(kPatienceMs);
    EXPECT_EQ(child.finish(), read_all);
    Codes expected = c.codes;
    expected.push_back('Q');
    EXPECT_EQ(as_codes(report), expected);
  }
}

// Sends the bytes and gives the codes the child read and whether the terminal rang.
struct Typed {
  Codes codes;
  bool rang = false;
};
Typed type_into(const char* locale, const char* type, std::string_view bytes) {
  auto child = terminal_child(locale, read_codes, type);
  child.drain(kApart.count());  // the terminal taken over
  child.type(bytes);
  const bool rang = child.drain(kApart.count()).find('\a') != std::string::npos;
  child.type(kEnd);
  Typed typed{as_codes(child.report(kPatienceMs)), rang};
  EXPECT_EQ(child.finish(), read_all);
  return typed;
}

// Inside tmux every program is sent xterm's keys, whatever TERM it was given.
TEST(TerminalKeyboard, KeysAsXtermSendsThemReadAsTheKeysOnAnyTerminal) {
  const struct {
    const char* what;
    const char* type;
    std::string typed;
    Codes codes;
  } cases[] = {
      {"F1 of xterm, told linux", "linux", "\x1bOP", {0, 59}},
      {"F4 and F5 of xterm, told linux", "linux", "\x1bOS\x1b[15~", {0, 62, 0, 63}},
      {"Home and End of tmux, told vt100", "vt100", "\x1b[1~\x1b[4~", {0, 71, 0, 79}},
      {"F10 and Delete, told vt100", "vt100", "\x1b[21~\x1b[3~", {0, 68, 0, 83}},
      {"Ctrl-Up, which no screen knows", "linux", "\x1b[1;5A", {0, 28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(type_into("C.UTF-8", c.type, c.typed).codes, c.codes);
  }
}

TEST(TerminalKeyboard, TextThatCannotBeReadRingsTheBell) {
  const struct {
    const char* what;
    std::string typed;
    Codes codes;
    bool rings;
  } cases[] = {
      {"ä and ö", "\xc3\xa4\xc3\xb6", {132, 148}, false},
      {"a euro sign, which code page 437 has not", "\xe2\x82\xac", {}, true},
      {"Latin-1 Ã, which it has not either", "\xc3", {}, true},
      {"a stray continuation byte", "\xa4", {}, true},
      {"plain text", "ab", {'a', 'b'}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Typed typed = type_into("C.UTF-8", "vt100", c.typed);
    EXPECT_EQ(typed.codes, c.codes);
    EXPECT_EQ(typed.rang, c.rings);
  }
}

TEST(TerminalKeyboard, OnlyTheEndOfTheTerminalEndsAWait) {
  const struct {
    const char* what;
    void (*hang_up_action)(int);
    int status;
  } cases[] = {
      {"hung up", SIG_DFL, -SIGHUP},
      // Started with nohup: the read finds the end.
      {"closed", SIG_IGN, terminal_gone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto inherited = signal(SIGHUP, c.hang_up_action);
    auto child = terminal_child("C.UTF-8", read_codes);
    signal(SIGHUP, inherited);
    std::this_thread::sleep_for(kApart);
    child.type("\xc3");  // an unfinished character is no end
    std::this_thread::sleep_for(kApart);
    child.hang_up();
    EXPECT_EQ(child.report(kPatienceMs), "");
    EXPECT_EQ(child.finish(), c.status);
  }
}

// Kills the process at the next system call that could look at the keyboard.
void forbid_keyboard_calls() {
  const long forbidden[] = {SYS_read, SYS_poll, SYS_ppoll, SYS_select, SYS_pselect6, SYS_ioctl};
  std::vector<sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  for (const long call : forbidden) {
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 1));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) {
    throw std::logic_error("no seccomp");
  }
}

TEST(TerminalKeyboard, ALookThatFindsNoKeyMakesNoSystemCall) {
  auto child = terminal_child("C.UTF-8", [](Terminal& terminal, int report) {
    if (terminal.key_waiting()) return;  // one look that finds nothing
    forbid_keyboard_calls();
    for (int look = 0; look < 100000; ++look) {
      if (terminal.key_waiting()) return;
    }
    send(report, "looked");
    _exit(read_all);  // giving the terminal back makes calls of its own
  });
  EXPECT_EQ(child.report(kPatienceMs), "looked");
  EXPECT_EQ(child.finish(), read_all);
}

TEST(TerminalKeyboard, AKeyTypedAfterALookThatFoundNoneIsSeen) {
  auto child = terminal_child("C.UTF-8", [](Terminal& terminal, int report) {
    if (terminal.key_waiting()) return;
    send(report, "?");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!terminal.key_waiting()) {
      if (std::chrono::steady_clock::now() > deadline) return;
    }
    send(report, std::string(1, static_cast<char>(terminal.read_key())));
  });
  ASSERT_EQ(child.report(kPatienceMs, 1), "?") << "the look found a key";
  child.type("k");
  EXPECT_EQ(child.report(kPatienceMs), "k");
  EXPECT_EQ(child.finish(), read_all);
}

}  // namespace
}  // namespace platform
