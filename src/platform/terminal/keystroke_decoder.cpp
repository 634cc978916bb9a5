#include "platform/terminal/keystroke_decoder.hpp"

#include <cwchar>
#include <string_view>
#include <utility>

#include "platform/key_codes.hpp"

namespace platform {
namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kEightBitCsi = 0x9B;
// The rest of a character or of an escape sequence is sent with its start;
// this covers a slow link that splits them.
constexpr int kRestPatienceMs = 25;
// Longer than any key's sequence: what is longer is no key anyway.
constexpr size_t kLongestSequence = 8;

KeyCodes alt_other() {
  return {key::extended, key::alt_other};
}

void append(KeyCodes& codes, const KeyCodes& more) {
  codes.insert(codes.end(), more.begin(), more.end());
}

bool is_latin1_letter(uint8_t byte) {
  return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;  // without × and ÷
}

// The keys as VT terminals and xterm send them, after Esc "[" or Esc "O":
// read even where the terminal's description names other sequences (tmux
// sends F1 as Esc O P to a program that was told TERM=linux).
std::optional<TerminalKey> standard_key(std::string_view sequence) {
  using enum TerminalKey;
  static constexpr std::pair<std::string_view, TerminalKey> kKeys[] = {
      {"OP", f1},      {"OQ", f2},    {"OR", f3},       {"OS", f4},         {"[11~", f1},
      {"[12~", f2},    {"[13~", f3},  {"[14~", f4},     {"[15~", f5},       {"[17~", f6},
      {"[18~", f7},    {"[19~", f8},  {"[20~", f9},     {"[21~", f10},      {"[A", up},
      {"[B", down},    {"[C", right}, {"[D", left},     {"OA", up},         {"OB", down},
      {"OC", right},   {"OD", left},  {"[H", home},     {"[F", end},        {"OH", home},
      {"OF", end},     {"[1~", home}, {"[4~", end},     {"[7~", home},      {"[8~", end},
      {"[2~", insert}, {"[3~", del},  {"[5~", page_up}, {"[6~", page_down},
  };
  for (const auto& [sent, key] : kKeys) {
    if (sent == sequence) return key;
  }
  return std::nullopt;
}

// A standard key, or the Alt combination that means nothing.
KeyCodes codes_of_sequence(std::string_view sequence) {
  const auto key = standard_key(sequence);
  return key ? codes_of_key(*key) : alt_other();
}

}  // namespace

KeyCodes KeystrokeDecoder::take(TerminalInput input) {
  const auto* named = std::get_if<NamedKey>(&input);
  if (named == nullptr) return take_byte(std::get<TypedByte>(input).value);
  if (state_ == State::escape) {
    state_ = State::idle;
    return alt_other();
  }
  KeyCodes codes = finish();
  if (named->key) append(codes, codes_of_key(*named->key));
  return codes;
}

KeyCodes KeystrokeDecoder::finish() {
  KeyCodes codes;
  while (state_ != State::idle) append(codes, finish_once());
  return codes;
}

KeyCodes KeystrokeDecoder::finish_once() {
  switch (state_) {
    case State::idle:
      return {};
    case State::escape:
      state_ = State::idle;
      return {kEsc};
    case State::control_sequence:
      state_ = State::idle;
      return alt_other();
    case State::single_shift:
      state_ = State::idle;
      return codes_of_alt(U'O');
    case State::character:
      return undecodable();
  }
  return {};
}

std::optional<int> KeystrokeDecoder::patience_ms() const {
  switch (state_) {
    case State::idle:
      return std::nullopt;
    case State::escape:
      return 0;  // ncurses has waited for the rest of a key's sequence already
    default:
      return kRestPatienceMs;
  }
}

KeyCodes KeystrokeDecoder::take_byte(uint8_t byte) {
  switch (state_) {
    case State::idle:
      return start(byte, false);
    case State::escape:
      return after_escape(byte);
    case State::control_sequence:
      return in_control_sequence(byte);
    case State::single_shift: {
      state_ = State::idle;
      const char sent[] = {'O', static_cast<char>(byte)};
      return codes_of_sequence({sent, sizeof sent});
    }
    case State::character:
      return in_character(byte);
  }
  return {};
}

KeyCodes KeystrokeDecoder::start(uint8_t byte, bool escaped) {
  if (byte == kEsc) {
    state_ = State::escape;
    return {};
  }
  if (byte < 0x80) {
    state_ = State::idle;
    return escaped ? codes_of_alt(byte) : codes_of_character(byte);
  }
  state_ = State::character;
  escaped_ = escaped;
  character_.clear();
  return in_character(byte);
}

KeyCodes KeystrokeDecoder::after_escape(uint8_t byte) {
  switch (byte) {
    case kEsc:
      return {kEsc};  // two quick Escs are two Escs; the second may start a key
    case '[':
      start_control_sequence();
      return {};
    case 'O':
      state_ = State::single_shift;
      return {};
    default:
      return start(byte, true);
  }
}

void KeystrokeDecoder::start_control_sequence() {
  state_ = State::control_sequence;
  // Not assigned from a literal: GCC 12 at -O3 warns falsely on that.
  sequence_.clear();
  sequence_.push_back('[');
}

// Parameters and intermediates up to a final byte; any other byte breaks
// the sequence off and counts on its own.
KeyCodes KeystrokeDecoder::in_control_sequence(uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x3F) {
    if (sequence_.size() < kLongestSequence) sequence_.push_back(static_cast<char>(byte));
    return {};
  }
  state_ = State::idle;
  if (byte >= 0x40 && byte <= 0x7E) {
    sequence_.push_back(static_cast<char>(byte));
    return codes_of_sequence(sequence_);
  }
  KeyCodes codes = alt_other();
  append(codes, take_byte(byte));
  return codes;
}

KeyCodes KeystrokeDecoder::in_character(uint8_t byte) {
  character_.push_back(static_cast<char>(byte));
  wchar_t wide = 0;
  std::mbstate_t shift{};
  const size_t length = std::mbrtowc(&wide, character_.data(), character_.size(), &shift);
  if (length == static_cast<size_t>(-2)) return {};
  if (length == static_cast<size_t>(-1)) return undecodable();
  state_ = State::idle;
  if (wide == kEightBitCsi) {
    start_control_sequence();
    return {};
  }
  return escaped_ ? alt_other() : typed(static_cast<char32_t>(wide));
}

KeyCodes KeystrokeDecoder::typed(char32_t character) {
  KeyCodes codes = codes_of_character(character);
  if (codes.empty() && character >= 0x80) dropped_ = true;
  return codes;
}

bool KeystrokeDecoder::take_dropped() {
  return std::exchange(dropped_, false);
}

// The first byte is read as a Latin-1 character of its own, the others anew.
KeyCodes KeystrokeDecoder::undecodable() {
  const std::string bytes = std::move(character_);
  character_.clear();
  state_ = State::idle;
  const auto first = static_cast<uint8_t>(bytes.front());
  KeyCodes codes;
  if (first == kEightBitCsi) {
    start_control_sequence();
  } else if (escaped_) {
    codes = alt_other();
  } else if (is_latin1_letter(first)) {
    codes = typed(first);
  } else {
    dropped_ = true;
  }
  for (size_t i = 1; i < bytes.size(); ++i) {
    append(codes, take_byte(static_cast<uint8_t>(bytes[i])));
  }
  return codes;
}

}  // namespace platform
