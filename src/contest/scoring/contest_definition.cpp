#include "contest/scoring/contest_definition.hpp"

#include "platform/files/text_file.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr size_t kDigitLimit = 70;
// Far more than the declarations' few lines.
constexpr long kDeclarationFileBytes = 64 * 1024;

// The built-in presets, which the example ZEPRAN.DCL holds too.
struct BuiltinPreset {
  std::string_view letters;
  double bonus_factor;
};
constexpr std::array<BuiltinPreset, 4> kBuiltinPresets = {{
    {"C", 1},
    {"BF", 500},
    {"BF", 300},
    {"BFI", 100},
}};

size_t line_index(ClassTest test) {
  return static_cast<size_t>(test) - static_cast<size_t>(ClassTest::hf);
}

}  // namespace

DeclaredLine read_declaration_line(std::string_view line) {
  DeclaredLine declared;
  for (const char c : line.substr(0, kDeclarationLineLimit)) {
    if (is_scoring_letter(platform::upper_case(c)))
      declared.choices[choice_index(platform::upper_case(c))] = true;
    if (c >= '0' && c <= '9' && declared.digits.size() < kDigitLimit) declared.digits += c;
  }
  return declared;
}

std::optional<DeclaredLine> declared_line(const platform::Files& files,
                                          platform::FileSystem& file_system, ClassTest test) {
  platform::TextReader file(file_system);
  const auto path = files.find_data_file(kDeclarationFileName);
  if (!path || !file.open(*path, kDeclarationFileBytes)) return std::nullopt;
  for (size_t skipped = 0; skipped < line_index(test); ++skipped) {
    file.read_line(kDeclarationLineLimit);
  }
  return read_declaration_line(file.read_line(kDeclarationLineLimit).value_or(""));
}

Preset builtin_preset(ClassTest test) {
  const BuiltinPreset& preset = kBuiltinPresets[line_index(test)];
  return {read_declaration_line(preset.letters).choices, preset.bonus_factor};
}

}  // namespace contest
