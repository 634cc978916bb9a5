#include "command_line/printable_text.hpp"

#include <cstdint>

namespace command_line {
namespace {

constexpr uint8_t kFirstPrintable = 0x20, kDelete = 0x7f;
constexpr uint8_t kTwoByteLead = 0xc2, kThreeByteLead = 0xe0, kFourByteLead = 0xf0,
                  kLastLead = 0xf4;
constexpr uint8_t kContinuationMask = 0xc0, kContinuation = 0x80;
// U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
constexpr uint8_t kLastC1Continuation = 0x9f;

// The bytes of a UTF-8 character by its lead byte above 7 bits; 0 for a
// byte that leads none.
size_t utf8_length(uint8_t lead) {
  if (lead >= kTwoByteLead && lead < kThreeByteLead) return 2;
  if (lead >= kThreeByteLead && lead < kFourByteLead) return 3;
  if (lead >= kFourByteLead && lead <= kLastLead) return 4;
  return 0;
}

// The length of the UTF-8 character at the text's start that is no
// control; 0 when its first byte is to be escaped.
size_t printable_character(std::string_view text) {
  const auto byte = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(0);
  if (lead < kContinuation) return lead >= kFirstPrintable && lead != kDelete ? 1 : 0;
  const size_t length = utf8_length(lead);
  if (length == 0 || text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & kContinuationMask) != kContinuation) return 0;
  }
  if (lead == kTwoByteLead && byte(1) <= kLastC1Continuation) return 0;
  return length;
}

void append_escape(std::string& out, uint8_t byte) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0f];
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t length = printable_character(text);
    if (text.front() == '\\') {
      out += "\\\\";
    } else if (length == 0) {
      append_escape(out, static_cast<uint8_t>(text.front()));
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
}

}  // namespace command_line
