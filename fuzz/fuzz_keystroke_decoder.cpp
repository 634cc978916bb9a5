#include <clocale>
#include <cstdint>

#include "fuzz_check.hpp"
#include "platform/terminal/keystroke_decoder.hpp"

// Bytes in, with 0xFF followed by a byte standing for a named key (or none).
// Once finished, the decoder is idle and waits for nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool locale = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  (void)locale;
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
