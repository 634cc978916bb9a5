#pragma once

// The files a log is exported as, for contest managers and logbooks: one
// row a format, from which the menu, the form, the command line, its help
// and the export itself take the format's words, names and writer.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace contest {

enum class ExchangeFormat { edi, cabrillo, adif };

struct ExchangeFile;
struct ExchangeInput;

struct ExchangeFormatRow {
  ExchangeFormat format;
  std::string_view word;       // on the command line: edi
  std::string_view name;       // on the screens and in ZEPRAN.EXP: EDI
  std::string_view extension;  // of the file written: .EDI
  ExchangeFile (*write)(const ExchangeInput& input);
};

// In the order the screens and the help name them.
std::span<const ExchangeFormatRow> exchange_formats();
const ExchangeFormatRow& exchange_format(ExchangeFormat format);

// A format by its name or word, in any case of letters.
std::optional<ExchangeFormat> exchange_format_named(std::string_view name);
std::string_view exchange_format_name(ExchangeFormat format);  // EDI, Cabrillo, ADIF

// The formats as a text lists them: each name (or word) followed by
// `after`, `between` them and `last` before the last one:
// {", ", " or "} gives "EDI, Cabrillo or ADIF".
struct FormatList {
  std::string_view between;
  std::string_view last;
  std::string_view after = {};
  bool words = false;
};
std::string exchange_format_list(const FormatList& list);

}  // namespace contest
