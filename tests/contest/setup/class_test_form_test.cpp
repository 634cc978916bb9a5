#include "contest/setup/class_test_form.hpp"

#include <gtest/gtest.h>

#include "support/screen_run.hpp"

namespace contest {
namespace {

constexpr const char* kMustWrite = " You must write something ! Try again !";

struct Questions : testing_support::ScreenRun {
  explicit Questions(const std::string& keys, station::Language language = 0)
      : ScreenRun(language) {
    setup.scoring_choices.fill(true);
    setup.bonus_factor = 3;
    run(keys, [this] { ask_class_test_questions(ui, setup); });
  }
  ContestSetup setup;
};

TEST(TestQuestions, LayoutInBothLanguages) {
  const Questions english("");
  EXPECT_EQ(english.machine.text(5, 8, 9), "╒═");
  EXPECT_EQ(english.machine.text(14, 60, 61), "═╛");
  EXPECT_EQ(english.text(7, 9, 60), "      Please answer the questions !");
  EXPECT_EQ(english.text(9, 9, 28), " Name of the test :");
  EXPECT_EQ(english.text(11, 9, 28), " Date for the test:");
  // The name field, columns 29 to 59, in the field colour, the cursor at its start.
  EXPECT_EQ(english.machine.backgrounds(9).substr(27, 33), "1" + std::string(31, '4') + "1");
  EXPECT_EQ(english.cursor_row(), 9);
  EXPECT_EQ(english.machine.screen.screen_column(), 29);

  const Questions swedish("", 1);
  EXPECT_EQ(swedish.text(7, 9, 60), "   Var vänlig besvara följande frågor !");
  EXPECT_EQ(swedish.text(9, 9, 28), " Namet på testen  :");
  EXPECT_EQ(swedish.text(11, 9, 28), " Testdagens datum :");
}

TEST(TestQuestions, NameAndDateThenTheClosingPosition) {
  const Questions asked("Field Day<Enter>2024-06-01<Enter>");
  EXPECT_FALSE(asked.ended);
  EXPECT_EQ(asked.cursor_row(), 13);
  EXPECT_EQ(asked.machine.backgrounds(13)[28], '1') << "the closing position is not coloured";
  EXPECT_EQ(asked.text(9, 29, 60), "Field Day");
  EXPECT_EQ(asked.machine.backgrounds(9).substr(28, 9), std::string(9, '1'));
  EXPECT_EQ(asked.text(11, 29, 60), "2024-06-01");

  const Questions done("Field Day<Enter>2024-06-01<Enter><Enter>");
  EXPECT_TRUE(done.ended);
  EXPECT_EQ(done.setup.test_name, "Field Day");
  EXPECT_EQ(done.setup.test_date, "2024-06-01");
  EXPECT_EQ(done.setup.scoring_choices, ScoringChoices{});
  EXPECT_EQ(done.setup.bonus_factor, 3);
  EXPECT_EQ(done.machine.row(9), std::string(80, ' ')) << "the window is closed";
}

TEST(TestQuestions, AnswersAreCutToTheirLongestInput) {
  const Questions asked(std::string(35, 'n') + "<Enter>" + std::string(15, 'd') + "<Enter><Enter>");
  EXPECT_EQ(asked.setup.test_name, std::string(30, 'n'));
  EXPECT_EQ(asked.setup.test_date, std::string(10, 'd'));
}

TEST(TestQuestions, EmptyAnswersAreRefusedWithMessage13) {
  const Questions empty_name("<Enter>");
  EXPECT_EQ(empty_name.message(), kMustWrite);
  const Questions again("<Enter> ");
  EXPECT_EQ(again.message(), "") << "shown once; the name is asked again";
  EXPECT_EQ(again.cursor_row(), 9);
  const Questions empty_date("<Enter> N<Enter><Enter>");
  EXPECT_EQ(empty_date.message(), kMustWrite);
  const Questions date_after_refusal("<Enter> N<Enter>");
  EXPECT_EQ(date_after_refusal.message(), "") << "the date is asked without the message";
  EXPECT_EQ(date_after_refusal.cursor_row(), 11);
}

TEST(TestQuestions, UpAndDownOnlyOnceANameIsAccepted) {
  const struct {
    const char* keys;
    int row;
  } cases[] = {
      {"<Down>", 9},
      {"<Up><Down><Down>", 9},
      {"N<Enter><Up>", 9},
      {"N<Enter><Down><Down><Down>", 13},
      {"N<Enter><Down><Up><Up><Up>", 9},
      {"N<Enter><Enter> <Up> ", 11},  // a refused date keeps Up from moving, with the message again
      {"N<Enter><Enter> D<Enter><Up><Up>", 9},
  };
  for (const auto& c : cases) {
    const Questions asked(c.keys);
    EXPECT_FALSE(asked.ended) << c.keys;
    EXPECT_EQ(asked.cursor_row(), c.row) << c.keys;
  }
  // Moving writes the stored answer again, not what was typed.
  const Questions moved("Old<Enter><Up>New<Down>");
  EXPECT_EQ(moved.text(9, 29, 60), "Old");
  EXPECT_EQ(moved.setup.test_name, "Old");
}

TEST(TestQuestions, OtherKeysEndingALineDropItsTextAndReadTheSameFieldAgain) {
  for (const std::string key : {"<F9>", "<F10>", "<Alt-X>"}) {
    SCOPED_TRACE(key);
    const Questions asked("N<Enter>2024" + key);
    EXPECT_FALSE(asked.ended);
    EXPECT_EQ(asked.message(), "");
    EXPECT_EQ(asked.cursor_row(), 11);
    EXPECT_EQ(asked.machine.screen.screen_column(), 29);
    EXPECT_EQ(asked.text(11, 29, 39), "");
    const Questions then("N<Enter>2024" + key + "D<Enter>");
    EXPECT_EQ(then.setup.test_date, "D");
  }
}

TEST(TestQuestions, EscAndCtrlCKeepWhatWasAccepted) {
  const Questions at_once("<Esc>");
  EXPECT_TRUE(at_once.ended);
  EXPECT_EQ(at_once.setup.test_name, "");
  EXPECT_EQ(at_once.setup.scoring_choices, ScoringChoices{});
  const Questions after_name("Cup<Enter>typed<Ctrl-C>");
  EXPECT_TRUE(after_name.ended);
  EXPECT_EQ(after_name.setup.test_name, "Cup");
  EXPECT_EQ(after_name.setup.test_date, "");
}

TEST(TestQuestions, HelpShowsSection11ThenTheSameField) {
  const Questions help("N<Enter><F1>");
  EXPECT_EQ(help.text(3, 4, 76), "EN line 83");
  EXPECT_EQ(help.text(6, 4, 76), "EN line 86");
  const Questions back("N<Enter><F1> ");
  EXPECT_EQ(back.cursor_row(), 11);
  EXPECT_EQ(back.text(7, 9, 60), "      Please answer the questions !");
}

}  // namespace
}  // namespace contest
