#include "contest/exchange/exchange_answers.hpp"

#include <algorithm>
#include <array>

namespace contest {
namespace {

struct Entry {
  std::string_view name;
  std::string ExportAnswers::*text;
};

constexpr std::array<Entry, 8> kEntries = {{
    {"CONTEST", &ExportAnswers::contest},
    {"DATE", &ExportAnswers::date},
    {"SECTION", &ExportAnswers::section},
    {"CLUB", &ExportAnswers::club},
    {"EMAIL", &ExportAnswers::email},
    {"POWER", &ExportAnswers::power},
    {"OPERATORS", &ExportAnswers::operators},
    {"BAND", &ExportAnswers::band},
}};

constexpr std::string_view kFormat = "FORMAT";

// The first line of text, without its CR LF or LF, taken off the text.
std::string_view next_line(std::string_view& text) {
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// A name that is none of the answers' is passed over.
void take_answer(ExportAnswers& answers, std::string_view name, std::string_view value) {
  if (name == kFormat) {
    if (const auto format = exchange_format_named(value)) answers.format = *format;
    return;
  }
  for (const auto& entry : kEntries) {
    if (entry.name == name) answers.*entry.text = std::string(value);
  }
}

}  // namespace

ExportAnswers read_export_answers(std::string_view text) {
  ExportAnswers answers;
  while (!text.empty()) {
    const std::string_view line = next_line(text);
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      take_answer(answers, line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return answers;
}

std::string export_answers_text(const ExportAnswers& answers) {
  std::string text = std::string(kFormat) + "=" + std::string(exchange_format_name(answers.format));
  text += "\r\n";
  for (const auto& entry : kEntries) {
    std::string value = answers.*entry.text;
    // A line end given on the command line would end the line early.
    std::ranges::replace_if(
        value, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    text += std::string(entry.name) + "=" + value + "\r\n";
  }
  return text;
}

}  // namespace contest
