#include "platform/terminal/keystroke_decoder.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace platform {
namespace {

// What the terminal gives, one input at a time: bytes, and the keys ncurses named.
struct Input {
  std::string bytes;
  std::optional<TerminalKey> named{};
};

TEST(KeystrokeDecoder, BytesAndNamedKeysInUtf8ReadAsKeystrokes) {
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  const struct {
    const char* what;
    std::vector<Input> inputs;
    KeyCodes codes;  // then nothing more came
  } cases[] = {
      {"a UTF-8 letter split across reads", {{"\xc3"}, {"\xa4"}}, {132}},
      {"the pound sign", {{"\xc2\xa3"}}, {156}},
      {"one half", {{"\xc2\xbd"}}, {171}},
      {"the division sign, which is no letter", {{"\xc3\xb7"}}, {246}},
      {"a Latin-1 letter alone", {{"\xe4"}}, {132}},
      {"ESC [ 2 $, a sequence cut short", {{"\x1b[2$"}}, {0, 28}},
      {"DEL after a CSI", {{"\x1b[\x7f"}}, {0, 28, 8}},
      {"Esc followed by a named key", {{"\x1b"}, {"", TerminalKey::down}}, {0, 28}},
      {"a named key alone", {{"", TerminalKey::f9}}, {0, 67}},
      {"the UTF-8-encoded CSI, then a final byte: Up", {{"\xc2\x9b"}, {"A"}}, {0, 72}},
      {"the UTF-8-encoded CSI cut short", {{"\xc2\x9b"}}, {0, 28}},
      {"Esc alone", {{"\x1b"}}, {27}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeystrokeDecoder decoder;
    KeyCodes codes;
    for (const auto& input : c.inputs) {
      for (const char byte : input.bytes) {
        const KeyCodes more = decoder.take(TypedByte{static_cast<uint8_t>(byte)});
        codes.insert(codes.end(), more.begin(), more.end());
      }
      if (input.named) {
        const KeyCodes more = decoder.take(NamedKey{input.named});
        codes.insert(codes.end(), more.begin(), more.end());
      }
    }
    const KeyCodes rest = decoder.finish();
    codes.insert(codes.end(), rest.begin(), rest.end());
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(decoder.patience_ms(), std::nullopt) << "nothing left unfinished";
  }
  // A character's first byte waits for the rest, but not for long.
  KeystrokeDecoder split;
  EXPECT_EQ(split.take(TypedByte{0xc3}), KeyCodes{});
  EXPECT_GT(split.patience_ms().value_or(0), 0);
  std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace
}  // namespace platform
