#include "contest/setup/contest_presets.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "contest/scoring/choice_letters.hpp"
#include "support/file_bytes.hpp"
#include "support/screen_run.hpp"

namespace contest {
namespace {

// The presets a class test gets with this ZEPRAN.DCL (none: no file).
struct Loaded {
  std::string choices;
  double bonus_factor = 0;
  std::string message;
};

// The message is the one on the screen while it waits for its key.
Loaded load(ClassTest test, const std::optional<std::string>& file) {
  Loaded loaded;
  for (const char* keys : {"", " "}) {
    testing_support::ScreenRun form;
    if (file) form.machine.write_file("ZEPRAN.DCL", *file);
    ContestSetup setup;
    setup.bonus_factor = 7;
    form.run(keys, [&] { load_contest_preset(form.ui, setup, test); });
    if (*keys == '\0') {
      loaded.message = form.message();
    } else {
      loaded.choices = letters(setup.scoring_choices);
      loaded.bonus_factor = setup.bonus_factor;
    }
  }
  return loaded;
}

TEST(LoadContestPreset, ReadsTheTestsLineOrTheBuiltinPresets) {
  const std::string long_line = std::string(10000, 'c') + "123";
  const struct {
    ClassTest test;
    std::optional<std::string> file;
    const char* choices;
    double bonus_factor;
  } cases[] = {
      {ClassTest::shf, std::nullopt, "BFI", 100},
      {ClassTest::hf, std::nullopt, "C", 1},
      {ClassTest::vhf, "C\r\nbf 300\r\n", "BF", 300},
      {ClassTest::vhf, "C\r\nVHF test B 500\r\n", "BEFH", 500},
      {ClassTest::uhf, "C\r\nBF500\r\n", "", 1},           // a missing line chooses nothing
      {ClassTest::vhf, "C\r\n\r\nBF\r\n", "", 1},          // so does an empty one
      {ClassTest::hf, "AH\r\n", "AH", 1},                  // no digit: factor 1
      {ClassTest::hf, "AH", "AH", 1},                      // a last line without its CR LF
      {ClassTest::vhf, long_line + "\r\nD9\r\n", "D", 9},  // the rest of a long line is skipped
      {ClassTest::hf, long_line + "\r\n", "C", 1},
      {ClassTest::uhf,
       std::string("\x01\x00\xfe\n\x80\r\n\xff"
                   "g0\x1a",
                   11),
       "G", 0},
      {ClassTest::shf, "", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file->substr(0, 20) : "no file");
    const Loaded loaded = load(c.test, c.file);
    EXPECT_EQ(loaded.choices, c.choices);
    EXPECT_EQ(loaded.bonus_factor, c.bonus_factor);
    EXPECT_EQ(loaded.message, "");
  }
}

TEST(LoadContestPreset, TheLogFoldersFileBeforeTheOneThatCameWithTheProgram) {
  const struct {
    const char* what;
    std::optional<std::string> in_log_folder;
    const char* choices;
  } cases[] = {
      {"only the installed file", std::nullopt, "AD"},
      {"the log folder's file", "E\r\n", "E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ScreenRun form;
    form.machine.write_data_file("ZEPRAN.DCL", "AD7\r\n");
    if (c.in_log_folder) form.machine.write_file("ZEPRAN.DCL", *c.in_log_folder);
    ContestSetup setup;
    load_contest_preset(form.ui, setup, ClassTest::hf);
    EXPECT_EQ(letters(setup.scoring_choices), c.choices);
  }
}

TEST(LoadContestPreset, MoreThanFiveDigitsGiveMessageFiveAndItsRefusalValue) {
  const Loaded loaded = load(ClassTest::hf, "B 123456\r\n");
  EXPECT_EQ(loaded.message, "   Try again, you must write something");
  EXPECT_EQ(loaded.choices, "B");
  EXPECT_EQ(loaded.bonus_factor, 60000);
}

TEST(LoadContestPreset, SwitchesOnWithoutSwitchingOff) {
  testing_support::ScreenRun form;
  form.machine.write_file("ZEPRAN.DCL", "A\r\n");
  ContestSetup setup;
  setup.scoring_choices[choice_index('H')] = true;
  load_contest_preset(form.ui, setup, ClassTest::hf);
  EXPECT_EQ(letters(setup.scoring_choices), "AH");
}

}  // namespace
}  // namespace contest
