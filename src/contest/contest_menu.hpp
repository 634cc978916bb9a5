#pragma once

#include <cstdint>

namespace tui {
struct Ui;
}

namespace contest {

// The contest menu's entries, numbered by their rows, or leave for Esc and
// Ctrl-C. It starts on the remembered row and remembers the row it ends on.
enum class ContestChoice : uint8_t {
  leave = 0,
  free_format = 8,
  hf_test,
  vhf_test,
  uhf_test,
  shf_test,
  configuration,
  print_report,
  packet_export,
  exchange_export,
};
ContestChoice contest_menu(tui::Ui& ui, uint8_t& remembered_row);

}  // namespace contest
