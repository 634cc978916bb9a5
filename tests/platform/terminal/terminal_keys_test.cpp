#include "platform/terminal/terminal_keys.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalKeys, NamedKeysReadAsTheKeyTable) {
  const struct {
    TerminalKey key;
    KeyCodes codes;
  } cases[] = {
      {TerminalKey::enter, {13}},      {TerminalKey::backspace, {8}},
      {TerminalKey::f1, {0, 59}},      {TerminalKey::f2, {0, 60}},
      {TerminalKey::f9, {0, 67}},      {TerminalKey::f10, {0, 68}},
      {TerminalKey::up, {0, 72}},      {TerminalKey::down, {0, 80}},
      {TerminalKey::left, {0, 75}},    {TerminalKey::right, {0, 77}},
      {TerminalKey::home, {0, 71}},    {TerminalKey::end, {0, 79}},
      {TerminalKey::page_up, {0, 73}}, {TerminalKey::page_down, {0, 81}},
      {TerminalKey::insert, {0, 82}},  {TerminalKey::del, {0, 83}},
  };
  for (const auto& c : cases) EXPECT_EQ(codes_of_key(c.key), c.codes) << int(c.key);
}

TEST(TerminalKeys, TypedCharactersReadAsCodePage437) {
  const struct {
    char32_t character;
    KeyCodes codes;
  } cases[] =
      {
          {U'j', {'j'}}, {U'O', {'O'}},  {U'9', {'9'}}, {U'å', {134}},  {U'ä', {132}},
          {U'ö', {148}}, {U'Å', {143}},  {U'Ä', {142}}, {U'Ö', {153}},  {U'é', {130}},
          {U'°', {248}}, {U'·', {250}},  {U'\r', {13}}, {U'\x03', {3}}, {U'\t', {9}},
          {U'\b', {8}},  {U'\x7F', {8}},  // the Backspace of most terminals
          {U'\0', {}},                    // would start an extended key
          {U'€', {}},                     // no code page 437 form
          {U'♥', {}},                     // the glyph of code 3 is no Ctrl-C
          {U'↑', {}},
      };
  for (const auto& c : cases) {
    EXPECT_EQ(codes_of_character(c.character), c.codes) << std::hex << uint32_t(c.character);
  }
}

TEST(TerminalKeys, EscapeBeforeACharacterIsAlt) {
  const struct {
    char32_t character;
    KeyCodes codes;
  } cases[] = {
      {U'h', {0, 35}}, {U'H', {0, 35}},  {U'x', {0, 45}}, {U'q', {0, 16}},      {U'm', {0, 50}},
      {U'1', {0, 28}}, {U'\r', {0, 28}}, {U'å', {0, 28}}, {U'\u0168', {0, 28}},  // its low byte is
                                                                                 // 'h'
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codes_of_alt(c.character), c.codes) << std::hex << uint32_t(c.character);
  }
}

}  // namespace
}  // namespace platform
