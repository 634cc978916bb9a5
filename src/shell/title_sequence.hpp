#pragma once

namespace tui {
struct Ui;
}

namespace shell {

// The title before the first text screen. Without a graphics adapter it is a
// short pause; a key waiting at its end is read into last_key.
void title_sequence(tui::Ui& ui);

}  // namespace shell
