#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "station/station_settings.hpp"
#include "support/screen_run.hpp"
#include "tui/ui.hpp"

namespace calculator {

using CalculatorScreen = uint8_t (*)(tui::Ui&);

// One calculator screen run on a key script, with the code it returned.
struct CalculatorRun : testing_support::ScreenRun {
  CalculatorRun(CalculatorScreen screen, const std::string& keys, station::Language language = 0)
      : ScreenRun(language) {
    run(keys, [&] { result = screen(ui); });
  }

  uint8_t result = 0;
};

// A refused entry: typed after `before`, it shows the message (none when
// empty) and, once the message is dismissed, the screen is exactly as it was
// after `before`, waiting in the same field.
struct Refusal {
  std::string before;
  std::string typed;
  std::string_view message;
};

inline void expect_refused(CalculatorScreen screen, const Refusal& refusal) {
  SCOPED_TRACE("after \"" + refusal.before + "\" typing \"" + refusal.typed + "\"");
  const std::string typed = refusal.before + refusal.typed;
  const CalculatorRun shown(screen, typed);
  EXPECT_EQ(shown.message(), refusal.message);
  const CalculatorRun reference(screen, refusal.before);
  const CalculatorRun after(screen, refusal.message.empty() ? typed : typed + " ");
  ASSERT_FALSE(after.ended);
  EXPECT_EQ(after.picture(), reference.picture());
}

}  // namespace calculator
