#include <clocale>
#include <cstdint>

#include "fuzz_check.hpp"
#include "platform/terminal/keystroke_decoder.hpp"

// The first byte picks a terminal in UTF-8 or in plain C; then bytes, with
// 0xFF followed by a byte standing for a named key (or none), a finish
// after each odd byte. Once finished, the decoder is idle and waits for nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FUZZ_CHECK(std::setlocale(LC_CTYPE, data[0] & 1 ? "C.UTF-8" : "C") != nullptr);
  ++data, --size;
  constexpr int kNamedKeys = static_cast<int>(platform::TerminalKey::del) + 1;
  platform::KeystrokeDecoder decoder;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size) {
      const int code = data[++i];
      platform::NamedKey named;
      if (code < kNamedKeys) named.key = static_cast<platform::TerminalKey>(code);
      decoder.take(named);
    } else {
      decoder.take(platform::TypedByte{data[i]});
    }
    if (data[i] & 1) decoder.finish();
  }
  decoder.finish();
  FUZZ_CHECK(!decoder.patience_ms());
  FUZZ_CHECK(decoder.finish().empty());
  return 0;
}
