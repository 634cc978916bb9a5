#include "contest/editor/editor_keys.hpp"

namespace contest {
namespace {

const EditorKey* find_key(uint8_t code, bool in_line) {
  for (const EditorKey& key : kEditorKeys) {
    if (key.code == code && key.in_line == in_line) return &key;
  }
  return nullptr;
}

}  // namespace

const EditorKey* field_end_key(uint8_t code) {
  return find_key(code, false);
}

const EditorKey* in_line_key(uint8_t second_code) {
  return find_key(second_code, true);
}

std::string key_help_text(station::Language language) {
  std::string text;
  for (const EditorKey& key : kEditorKeys) {
    const std::string part = station::in_language(language, key.help_line);
    if (part.empty()) continue;
    if (!text.empty()) text += '\xB3';  // code page 437's vertical line
    text += part;
  }
  return text;
}

}  // namespace contest
