#include "platform/terminal/terminal_locale.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

struct Chosen {
  std::string locale;  // of LC_CTYPE afterwards
  bool told = false;   // whether the operator is told of it
};

// The choice in a child of its own, with only these variables of the locale set.
Chosen chosen_with(const char* lc_all, const char* lc_ctype, const char* lang) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    const auto put = [](const char* name, const char* value) {
      if (value == nullptr) {
        ::unsetenv(name);
      } else {
        ::setenv(name, value, 1);
      }
    };
    put("LC_ALL", lc_all);
    put("LC_CTYPE", lc_ctype);
    put("LANG", lang);
    const std::string told = choose_terminal_locale();
    const std::string answer =
        std::string(told.empty() ? "-" : "+") + std::setlocale(LC_CTYPE, nullptr);
    (void)!::write(pipe_fds[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
  ::close(pipe_fds[0]);
  ::waitpid(child, nullptr, 0);
  if (answer.empty()) return {};
  return {answer.substr(1), answer[0] == '+'};
}

TEST(TerminalLocale, TheVariablesCountInTheirOrderAndEveryUtf8SpellingIsUtf8) {
  const struct {
    const char* what;
    const char *lc_all, *lc_ctype, *lang;
    Chosen chosen;
  } cases[] = {
      {"LC_ALL wins over LANG", "xx_XX.ISO-8859-1", nullptr, "C.UTF-8", {"C", true}},
      {"LC_CTYPE wins over LANG", nullptr, "xx_XX.ISO-8859-1", "C.UTF-8", {"C", true}},
      {"LANG=POSIX is as C: UTF-8 all the same", nullptr, nullptr, "POSIX", {"C.UTF-8", false}},
      {"nothing set", nullptr, nullptr, nullptr, {"C.UTF-8", false}},
      {"a set spelled UTF_8", nullptr, nullptr, "xx_XX.UTF_8", {"C.UTF-8", false}},
      {"a set spelled utf8", nullptr, nullptr, "xx_XX.utf8", {"C.UTF-8", false}},
      {"Latin-1 not installed", nullptr, nullptr, "xx_XX.ISO-8859-1", {"C", true}},
  };
  for (const auto& c : cases) {
    const Chosen chosen = chosen_with(c.lc_all, c.lc_ctype, c.lang);
    EXPECT_EQ(chosen.locale, c.chosen.locale) << c.what;
    EXPECT_EQ(chosen.told, c.chosen.told) << c.what;
  }
}

}  // namespace
}  // namespace platform
