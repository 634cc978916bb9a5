#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "bench/check.hpp"
#include "platform/keyboard.hpp"
#include "platform/terminal/terminal_machine.hpp"
#include "support/pty_child.hpp"

namespace bench {

// The real machine in a child on a fresh pseudo-terminal, in a given
// directory. body returns the child's exit status; it may write on `report`.
testing_support::PtyChild machine_child(
    const std::filesystem::path& dir,
    const std::function<int(platform::TerminalMachine& machine, int report)>& body);

// The terminal as keyboard, in the child: each time the program is about
// to wait for a key, with the screen shown, it tells the parent how many
// codes it has read so far.
class ReportingKeyboard : public platform::Keyboard {
 public:
  ReportingKeyboard(platform::Keyboard& keys, int report) : keys_(keys), report_(report) {}

  uint8_t read_key() override;
  bool key_waiting() override { return keys_.key_waiting(); }
  bool wait_for_key(unsigned milliseconds) override;

 private:
  void tell_waiting() const;

  platform::Keyboard& keys_;
  int report_;
  int32_t codes_read_ = 0;
};

// The parent's side: what the child's ReportingKeyboard tells.
class KeyReports {
 public:
  explicit KeyReports(testing_support::PtyChild& child) : child_(child) {}

  // Waits until the program waits for a key having read `codes` codes.
  void wait_for(int32_t codes);
  // Types the keys, each its one code, when the program waits having read
  // all before them; the milliseconds until it waits again having read them
  // (a wait told of again, as a field that looks at the rig tells it, does
  // not count).
  double type(std::string_view keys);

 private:
  testing_support::PtyChild& child_;
  int32_t codes_typed_ = 0;
  int32_t codes_seen_ = -1;  // read by the program at its last wait told of
};

}  // namespace bench
