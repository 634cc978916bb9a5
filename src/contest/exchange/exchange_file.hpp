#pragma once

// What the three exchange writers share: their input and what they give.

#include <chrono>
#include <string>
#include <string_view>

#include "contest/exchange/exchange_answers.hpp"
#include "contest/exchange/exchange_log.hpp"

namespace contest {

struct ExchangeInput {
  const ExchangeLog& log;
  const ExchangeStation& station;
  const ExportAnswers& answers;
  const AmateurBand* edi_band = nullptr;  // the one band of an EDI file
  std::chrono::sys_seconds created{};     // when the file is made, UTC
};

// A written file and what it holds.
struct ExchangeFile {
  std::string text;  // 7-bit ASCII, CR LF line ends
  int written = 0;
  int other_bands = 0;  // left out of an EDI file for its one band
  int duplicates = 0;
  int incomplete = 0;     // no six-character locator that decodes
  int unknown_modes = 0;  // written into the notes
  long claimed_score = 0;
};

std::string program_name_and_version();  // ZEPRAN 4.2

// Text lines with CR LF ends.
class CrLfText {
 public:
  void reserve(size_t bytes) { text_.reserve(bytes); }
  // The text grows by that many bytes, to be written from the pointer given.
  char* extend(size_t bytes) {
    const size_t size = text_.size();
    text_.resize(size + bytes);
    return text_.data() + size;
  }
  void line(std::string_view text) {
    text_.append(text);
    text_.append("\r\n");
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// A typed text as one field of a format whose fields that character
// separates: without it, so that the later fields keep their places.
std::string without_separator(std::string_view text, char separator);

// Counts duplicates, incomplete QSOs and the claimed score of the QSOs written.
void count_qso(ExchangeFile& file, const ExchangeQso& qso);

}  // namespace contest
