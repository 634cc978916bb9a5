#include "contest/setup/free_contest_form.hpp"

#include <gtest/gtest.h>

#include "support/screen_run.hpp"

namespace contest {
namespace {

constexpr const char* kNotValid = "Command Format not valid or meaningful";
constexpr const char* kBonusPrompt = " Factor for the variable points :             ( bonus )";

struct FreeFormat : testing_support::ScreenRun {
  explicit FreeFormat(const std::string& keys, station::Language language = 0)
      : ScreenRun(language) {
    setup.test_name = "old";
    setup.scoring_choices.fill(true);
    run(keys, [this] { variant = define_free_contest(ui, setup); });
  }
  std::string chosen() const {
    std::string on;
    for (char letter = 'A'; letter <= 'I'; ++letter) {
      if (setup.chosen(letter)) on += letter;
    }
    return on;
  }
  ContestSetup setup;
  LogVariant variant = {99, false};
};

TEST(FreeContest, LayoutInBothLanguages) {
  const FreeFormat english("");
  EXPECT_EQ(english.machine.text(1, 3, 4), "╒═");
  EXPECT_EQ(english.machine.text(23, 71, 72), "═╛");
  EXPECT_EQ(english.text(2, 4, 71),
            " Please enter your choice !   You can answer more than one choice.");
  EXPECT_EQ(english.text(5, 4, 71),
            "                        with number of square. More info in HELP  )");
  EXPECT_EQ(english.text(7, 4, 71), " A  one point per Km distance.");
  EXPECT_EQ(english.text(15, 4, 71),
            " I  multiply with every GHz ( 2304 give 2 point, 10368 give 10 ..)");
  EXPECT_EQ(english.text(16, 4, 71), "");
  EXPECT_EQ(english.text(17, 4, 36), "                    Your choice :");
  EXPECT_EQ(english.text(18, 4, 71), "");
  EXPECT_EQ(english.text(21, 4, 36), " Type of rig ( HF VHF UHF SHF ) :");
  EXPECT_EQ(english.machine.backgrounds(17).substr(35, 7), "1444441");
  EXPECT_EQ(english.cursor_row(), 17);

  const FreeFormat swedish("", 1);
  EXPECT_EQ(swedish.text(2, 4, 71), " Ange dina val !   Du kan ange ett eller flera alternativ.");
  EXPECT_EQ(swedish.text(11, 4, 71),
            " E  multiplicera variabelt antal poäng per anrops signal -prefix");
  EXPECT_EQ(swedish.text(20, 4, 36), "         Datum då testen kördes :");
}

TEST(FreeContest, BonusRowOnlyForTheRulesDToG) {
  const FreeFormat with_bonus("AD<Enter>");
  EXPECT_EQ(with_bonus.text(18, 4, 71), kBonusPrompt);
  EXPECT_EQ(with_bonus.text(17, 37, 71), "AD");
  EXPECT_EQ(with_bonus.cursor_row(), 18);
  const FreeFormat bonus_given("AD<Enter>5<Enter>");
  EXPECT_EQ(bonus_given.text(18, 37, 41), "  5");
  EXPECT_EQ(bonus_given.setup.bonus_factor, 5);
  EXPECT_EQ(bonus_given.cursor_row(), 19);

  const FreeFormat without("B<Enter>");
  EXPECT_EQ(without.text(18, 4, 71), "");
  EXPECT_EQ(without.cursor_row(), 19);
  EXPECT_EQ(without.setup.bonus_factor, 1);
  EXPECT_EQ(without.chosen(), "B");
}

TEST(FreeContest, BonusAnswersUpTo1000AreTakenOthersGiveOne) {
  const struct {
    const char* typed;
    const char* message;
    double factor;
    const char* shown;
  } cases[] = {
      {"1000", "", 1000, "1000"},
      {"0", "", 0, "  0"},
      {"1500", "", 1, "  1"},
      {"", "   Try again, you must write something", 1, "  1"},
      {"1x", "     Illegal input Character", 1, "  1"},
      {"2.5", "     Illegal input Character", 1, "  1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const FreeFormat shown(std::string("F<Enter>") + c.typed + "<Enter>");
    EXPECT_EQ(shown.message(), c.message);
    const FreeFormat taken(std::string("F<Enter>") + c.typed + "<Enter>" + (*c.message ? " " : ""));
    EXPECT_EQ(taken.setup.bonus_factor, c.factor);
    EXPECT_EQ(taken.text(18, 37, 41), c.shown);
    EXPECT_EQ(taken.cursor_row(), 19) << "never refused";
  }
}

TEST(FreeContest, WrongChoicesGiveMessage16AndTheRowAgain) {
  for (const char* typed : {"AB", "BC", "AC", "HI", "AA", "AX", "J", ""}) {
    SCOPED_TRACE(typed);
    const FreeFormat refused(std::string(typed) + "<Enter>");
    EXPECT_EQ(refused.message(), kNotValid);
    const FreeFormat again(std::string(typed) + "<Enter> ");
    EXPECT_EQ(again.message(), "");
    EXPECT_EQ(again.cursor_row(), 17);
    EXPECT_EQ(again.text(18, 4, 71), "");
  }
  const FreeFormat accepted("adh<Enter>");
  EXPECT_EQ(accepted.text(17, 37, 71), "ADH");
  EXPECT_EQ(accepted.chosen(), "ADH");
}

TEST(FreeContest, TypeOfRigGivesTheLogVariant) {
  const std::string to_rig = "C<Enter>Cup<Enter>1.6.24<Enter>";
  const struct {
    std::string keys;
    LogVariant variant;
    int row;  // where the form waits
  } cases[] = {
      {"vhf<Enter>", {2, true}, 22},
      {"HF<Enter>", {1, true}, 22},
      {"SHFX<Enter>", {4, true}, 22},
      {"u<Enter> ", {0, false}, 21},
      {"VXF<Enter> ", {0, false}, 21},  // refused, the value unchanged
      {"XHF<Enter> ", {5, false}, 21},
      {"XHF<Enter> UHF<Enter>", {3, true}, 22},
      {"HF<Enter><Up>VXF<Enter> ", {1, true}, 21},
      {"HF<Enter><Up>XHF<Enter> ", {5, false}, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const FreeFormat form(to_rig + c.keys + "<Esc>");
    EXPECT_TRUE(form.ended);
    EXPECT_EQ(form.variant, c.variant);
    const FreeFormat waiting(to_rig + c.keys);
    EXPECT_EQ(waiting.cursor_row(), c.row);
  }
  const FreeFormat done(to_rig + "vhf<Enter><Enter>");
  EXPECT_TRUE(done.ended);
  EXPECT_EQ(done.variant, (LogVariant{2, true}));
  EXPECT_EQ(done.setup.test_name, "Cup");
  EXPECT_EQ(done.setup.test_date, "1.6.24");
  EXPECT_EQ(done.chosen(), "C");
  const FreeFormat shown(to_rig + "vhf<Enter>");
  EXPECT_EQ(shown.text(21, 37, 71), "VHF");
  const FreeFormat refused(to_rig + "VXF<Enter>");
  EXPECT_EQ(refused.message(), kNotValid);
}

TEST(FreeContest, EmptyNameOrDateIsTakenAndRefused) {
  const FreeFormat name("C<Enter><Enter>");
  EXPECT_EQ(name.message(), kNotValid);
  EXPECT_EQ(name.setup.test_name, "");
  const FreeFormat date("C<Enter>N<Enter><Enter> ");
  EXPECT_EQ(date.cursor_row(), 20);
}

TEST(FreeContest, EscOnTheChoiceRowReturnsZeroKeepingTheChoicesAsParsed) {
  const FreeFormat at_once("<Esc>");
  EXPECT_TRUE(at_once.ended);
  EXPECT_EQ(at_once.variant, LogVariant{});
  EXPECT_EQ(at_once.setup.test_name, "");
  EXPECT_EQ(at_once.chosen(), "");
  const FreeFormat refused("AB<Enter> <Ctrl-C>");
  EXPECT_TRUE(refused.ended);
  EXPECT_EQ(refused.variant, LogVariant{});
  EXPECT_EQ(refused.chosen(), "AB");
  EXPECT_EQ(refused.setup.bonus_factor, 1);
}

TEST(FreeContest, MovingBetweenTheRows) {
  const struct {
    std::string keys;
    int row;
  } cases[] = {
      {"<Down>", 17},  // no letter recognised yet
      {"<Up>", 17},
      {"D<Enter><Down><Down><Down><Down><Down><Down>", 22},
      {"B<Enter><Up>", 17},
      {"D<Enter><Up>", 17},
      {"D<Enter>1<Enter><Up>", 17},  // from the name straight to the choice
      {"B<Enter><Down><Down><Down><Up><Up><Up>", 19},
      {"AB<Enter> <Down> ", 17},  // a refusal stands: no move, the message again
      {"D<Enter><Down><Enter> <Up> ", 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const FreeFormat form(c.keys);
    EXPECT_FALSE(form.ended);
    EXPECT_EQ(form.cursor_row(), c.row);
  }
  // Up from the name erases the bonus prompt; moving writes the stored answer.
  const FreeFormat back("AD<Enter>7<Enter><Up>");
  EXPECT_EQ(back.text(18, 4, 71), "");
  EXPECT_EQ(back.cursor_row(), 17);
  const FreeFormat stored("AD<Enter>7<Enter>Typed<Up>");
  EXPECT_EQ(stored.text(19, 37, 71), "");
  const FreeFormat choice_again("AD<Enter><Up>BD<Down>");
  EXPECT_EQ(choice_again.text(17, 37, 71), "AD");
  EXPECT_EQ(choice_again.cursor_row(), 18);
}

TEST(FreeContest, OtherKeysEndingALineDropItsTextAndReadTheSameFieldAgain) {
  const FreeFormat form("B<Enter>Cup<F10>Day<Enter>");
  EXPECT_EQ(form.message(), "");
  EXPECT_EQ(form.setup.test_name, "Day");
  EXPECT_EQ(form.cursor_row(), 20);
}

TEST(FreeContest, ChoiceRowReachedFromTheBonusRowTakesTenCharacters) {
  const FreeFormat from_bonus("D<Enter><Up>" + std::string(12, 'x'));
  EXPECT_EQ(from_bonus.text(17, 37, 71), std::string(10, 'x'));
  const FreeFormat at_start(std::string(12, 'x'));
  EXPECT_EQ(at_start.text(17, 37, 71), std::string(4, 'x'));
}

TEST(FreeContest, HelpShowsSection12) {
  const FreeFormat help("<Alt-H>");
  EXPECT_EQ(help.text(3, 4, 76), "EN line 83");
  EXPECT_EQ(help.text(17, 4, 76), "EN line 97");
  const FreeFormat back("<Alt-H> ");
  EXPECT_EQ(back.cursor_row(), 17);
}

}  // namespace
}  // namespace contest
