// The real program under the locales a terminal is found in: Swedish letters
// typed into the configuration form's Name field reach ZEPRAN.CNF whatever
// LANG says, as long as the terminal sends them in its own character set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "journeys/menu_path.hpp"
#include "journeys/tmux_session.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"

namespace journeys {
namespace {

// "Åsa Öberg äå" as the terminal sends it, and as code page 437 stores it
// (Å 143, Ö 153, ä 132, å 134).
constexpr const char* kUtf8Name =
    "\xc3\x85sa \xc3\x96"
    "berg \xc3\xa4\xc3\xa5";
constexpr const char* kLatin1Name =
    "\xc5sa \xd6"
    "berg \xe4\xe5";
constexpr const char* kStoredName =
    "\x0c\x8fsa \x99"
    "berg \x84\x86";

// Where the program finds locales: none at all, or a Latin-1 one built for the test.
enum class Locales { system, none, latin1 };

struct LocaleCase {
  const char* name;
  std::vector<std::string> variables;  // over the pane's LANG=C.UTF-8; "-u LANG" drops it
  Locales locales;
  const char* typed;
  const char* note;  // a word of the line on stderr at the end; nullptr for none
};

constexpr const char* kLatin1Locale = "sv_SE.ISO-8859-1";

class LocaleJourney : public ::testing::TestWithParam<LocaleCase> {
 protected:
  void TearDown() override {
    EXPECT_EQ(session.sanitizer_report(), "");
    std::error_code ignored;
    if (!locale_dir.empty()) std::filesystem::remove_all(locale_dir, ignored);
  }

  // A folder for LOCPATH: empty, or with the Latin-1 Swedish locale compiled into it.
  std::string locale_path(Locales locales) {
    locale_dir = testing_support::fresh_directory("zepran-locales-");
    if (locales == Locales::latin1) {
      const std::string command = "localedef -c -i sv_SE -f ISO-8859-1 '" +
                                  (locale_dir / kLatin1Locale).string() + "' >/dev/null 2>&1";
      std::system(command.c_str());
      EXPECT_TRUE(std::filesystem::exists(locale_dir / kLatin1Locale / "LC_CTYPE"))
          << "localedef (package locales) could not build " << kLatin1Locale;
    }
    return locale_dir.string();
  }

  TmuxSession session;
  std::filesystem::path locale_dir;
};

TEST_P(LocaleJourney, TypedSwedishLettersAreStoredInCodePage437) {
  const LocaleCase& c = GetParam();
  std::vector<std::string> arguments = c.variables;
  if (c.locales != Locales::system) arguments.push_back("LOCPATH=" + locale_path(c.locales));
  arguments.emplace_back(ZEPRAN_BINARY);
  session.start("/usr/bin/env", arguments);

  ASSERT_TRUE(session.wait_for("Welcome"));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for(kMainMenuPrompt));
  session.press({"m", "Enter"});
  ASSERT_TRUE(session.wait_for("figuration data")) << "message 8 without ZEPRAN.CNF";
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_until("the bar on the configuration entry",
                                 [](const Screen& s) { return s.at(8, 13).background == '4'; }));
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_for("Enter your personal data"));
  session.send_bytes(c.typed);
  session.press({"Enter"});
  ASSERT_TRUE(session.wait_until("the call sign's field",
                                 [](const Screen& s) { return s.at(18, 7).background == '4'; }));
  session.press({"Escape"});
  ASSERT_TRUE(session.wait_until("the form left", [](const Screen& s) {
    return !s.contains("Enter your personal data") && s.contains(kMainMenuPrompt);
  }));
  session.press({"Escape"});
  ASSERT_TRUE(session.wait_for(" Calculate direction and distance from qth-locator"));
  session.press({"x", "Enter"});
  EXPECT_EQ(session.wait_for_exit(), "exited 0");

  const std::string config = testing_support::file_bytes(session.work_dir() / "ZEPRAN.CNF");
  ASSERT_EQ(config.size(), 17u * 69u);
  EXPECT_EQ(config.substr(0, 13), kStoredName) << ::testing::PrintToString(config.substr(0, 13));
  const std::string errors = session.program_errors();
  if (c.note == nullptr) {
    EXPECT_EQ(errors, "");
  } else {
    EXPECT_NE(errors.find(c.note), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "said once: " << errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleJourney,
    ::testing::Values(
        LocaleCase{"LangUnset", {"-u", "LANG"}, Locales::system, kUtf8Name, nullptr},
        LocaleCase{"C", {"LANG=C"}, Locales::system, kUtf8Name, nullptr},
        LocaleCase{"Utf8NotInstalled", {"LANG=sv_SE.UTF-8"}, Locales::none, kUtf8Name, nullptr},
        LocaleCase{"CUtf8", {"LANG=C.UTF-8"}, Locales::system, kUtf8Name, nullptr},
        LocaleCase{"Latin1OnALatin1Terminal",
                   {"LANG=sv_SE.ISO-8859-1"},
                   Locales::latin1,
                   kLatin1Name,
                   nullptr},
        LocaleCase{"Latin1NotInstalled",
                   {"LANG=sv_SE.ISO-8859-1"},
                   Locales::none,
                   kLatin1Name,
                   kLatin1Locale}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace journeys
