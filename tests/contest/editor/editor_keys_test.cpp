// The editor's key table against the help page of the QSO entry: every key
// the table names is on the page in both languages.

#include "contest/editor/editor_keys.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/cp437.hpp"
#include "tui/help_viewer.hpp"

namespace contest {
namespace {

constexpr int kEditorHelpSection = 13;

// The section's lines as one line of UTF-8, a blank for each line break.
std::string help_section_text(const char* file_name) {
  std::ifstream in(std::string(ZEPRAN_DATA_DIR) + "/" + file_name, std::ios::binary);
  const tui::HelpSection section = tui::help_section(kEditorHelpSection);
  std::string line, text;
  for (int i = 0; std::getline(in, line); ++i) {
    if (i < section.lines_skipped) continue;
    if (i >= section.lines_skipped + section.lines_shown) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += platform::cp437::to_utf8(line) + " ";
  }
  return text;
}

TEST(EditorKeys, EveryKeyTheTableNamesIsOnTheHelpPageInBothLanguages) {
  const std::string english = help_section_text("ZEPRANEN.HLP");
  const std::string swedish = help_section_text("ZEPRANSW.HLP");
  ASSERT_NE(english.find("QSO ENTRY"), std::string::npos);
  ASSERT_NE(swedish.find("QSO-INMATNING"), std::string::npos);
  for (const EditorKey& key : kEditorKeys) {
    if (!key.help_name.english.empty()) {
      EXPECT_NE(english.find(key.help_name.english), std::string::npos) << key.help_name.english;
    }
    if (!key.help_name.swedish.empty()) {
      EXPECT_NE(swedish.find(key.help_name.swedish), std::string::npos) << key.help_name.swedish;
    }
  }
}

TEST(EditorKeys, NoKeyIsBoundTwice) {
  for (size_t i = 0; i < kEditorKeys.size(); ++i) {
    for (size_t j = i + 1; j < kEditorKeys.size(); ++j) {
      EXPECT_NE(kEditorKeys[i].code, kEditorKeys[j].code) << i << " and " << j;
    }
  }
}

}  // namespace
}  // namespace contest
