#include "platform/terminal/keystroke_decoder.hpp"

#include <cwchar>

#include "platform/key_codes.hpp"

namespace platform {
namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kEightBitCsi = 0x9B;
// The rest of a character or of an escape sequence is sent with its start;
// this covers a slow link that splits them.
constexpr int kRestPatienceMs = 25;

KeyCodes alt_other() {
  return {key::extended, key::alt_other};
}

void append(KeyCodes& codes, const KeyCodes& more) {
  codes.insert(codes.end(), more.begin(), more.end());
}

bool is_latin1_letter(uint8_t byte) {
  return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;  // without × and ÷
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
    case State::single_shift:
      state_ = State::idle;
      return alt_other();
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
      state_ = State::control_sequence;
      return {};
    case 'O':
      state_ = State::single_shift;
      return {};
    default:
      return start(byte, true);
  }
}

// Parameters and intermediates up to a final byte; any other byte breaks
// the sequence off and counts on its own.
KeyCodes KeystrokeDecoder::in_control_sequence(uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x3F) return {};
  state_ = State::idle;
  KeyCodes codes = alt_other();
  if (byte < 0x40 || byte > 0x7E) append(codes, take_byte(byte));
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
    state_ = State::control_sequence;
    return {};
  }
  return escaped_ ? alt_other() : codes_of_character(static_cast<char32_t>(wide));
}

// The first byte is read as a Latin-1 character of its own, the others anew.
KeyCodes KeystrokeDecoder::undecodable() {
  const std::string bytes = std::move(character_);
  character_.clear();
  state_ = State::idle;
  const auto first = static_cast<uint8_t>(bytes.front());
  KeyCodes codes;
  if (first == kEightBitCsi) {
    state_ = State::control_sequence;
  } else if (escaped_) {
    codes = alt_other();
  } else if (is_latin1_letter(first)) {
    codes = codes_of_character(first);
  }
  for (size_t i = 1; i < bytes.size(); ++i) {
    append(codes, take_byte(static_cast<uint8_t>(bytes[i])));
  }
  return codes;
}

}  // namespace platform
