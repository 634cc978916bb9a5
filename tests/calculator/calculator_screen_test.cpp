#include "calculator/calculator_screen.hpp"

#include <gtest/gtest.h>

#include "calculator/calculator_run.hpp"
#include "calculator/coordinate_path_screen.hpp"
#include "calculator/locator_conversion_screen.hpp"
#include "calculator/locator_determination_screen.hpp"
#include "calculator/locator_path_screen.hpp"

namespace calculator {
namespace {

TEST(CalculatorScreens, EscOrCtrlCAnywhereEndsTheScreenAndClosesItsWindow) {
  const struct {
    const char* name;
    CalculatorScreen screen;
    const char* typed;  // then the key that leaves
  } cases[] = {
      {"locator path, home field", locator_path_screen, "jo8"},
      {"locator path, second field", locator_path_screen, "jo89<Enter>fn20<Enter>fn"},
      {"coordinate path, in a row", coordinate_path_screen, "17<Enter>0"},
      {"coordinate path, second point", coordinate_path_screen,
       "17<Enter>0<Enter>0<Enter>59<Enter>30<Enter>0<Enter>18<Enter>"},
      {"locator determination, in a row", locator_determination_screen, "18<Enter>0"},
      {"locator determination, after a result", locator_determination_screen,
       "18<Enter>0<Enter>0<Enter>59<Enter>30<Enter>0<Enter>"},
      {"locator conversion", locator_conversion_screen, "jo89<Enter>jo"},
  };
  const struct {
    const char* key;
    uint8_t code;
  } leave_keys[] = {{"<Esc>", 27}, {"<Ctrl-C>", 3}};
  const std::string untouched_page =
      CalculatorRun([](tui::Ui&) -> uint8_t { return 0; }, "").picture();
  for (const auto& c : cases) {
    for (const auto& leave : leave_keys) {
      SCOPED_TRACE(std::string(c.name) + " " + leave.key);
      const CalculatorRun run(c.screen, std::string(c.typed) + leave.key);
      ASSERT_TRUE(run.ended);
      EXPECT_EQ(run.result, leave.code);
      EXPECT_EQ(run.ui.windows.depth, 0);
      EXPECT_EQ(run.picture(), untouched_page);
    }
  }
}

}  // namespace
}  // namespace calculator
