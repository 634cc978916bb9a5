#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The viewer finds a section by counting lines, up to line 187.
constexpr std::size_t kMinLines = 187;
// The page is 73 columns wide and every line is followed by a line break, so a
// longer line would wrap and push the page's first row out of view.
constexpr std::size_t kMaxLineBytes = 72;

struct HelpFile {
  const char* language;
  const char* name;
  bool swedish;
};

constexpr HelpFile kHelpFiles[] = {
    {"English", "ZEPRANEN.HLP", false},
    {"Swedish", "ZEPRANSW.HLP", true},
};

void PrintTo(const HelpFile& file, std::ostream* out) {
  *out << file.name;
}

// Code page 437 letters a help text may hold: the Swedish å ä ö Å Ä Ö, then é.
// All are UTF-8 continuation bytes, so a file saved as UTF-8 fails on its lead bytes.
constexpr std::string_view kSwedishLetters = "\x86\x84\x94\x8F\x8E\x99";
constexpr std::string_view kOtherLetters = "\x82";

bool is_in(std::string_view set, char byte) {
  return set.find(byte) != std::string_view::npos;
}

std::string read_bytes(const char* name) {
  std::ifstream in(std::string(ZEPRAN_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file cut at every CR LF; whatever follows the last CR LF is kept in `tail`.
struct SplitFile {
  std::vector<std::string> lines;
  std::string tail;
};

SplitFile split_at_crlf(const std::string& bytes) {
  SplitFile split;
  std::size_t start = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
       end = bytes.find("\r\n", start)) {
    split.lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  split.tail = bytes.substr(start);
  return split;
}

class HelpFileTest : public ::testing::TestWithParam<HelpFile> {
 protected:
  void SetUp() override {
    const std::string bytes = read_bytes(GetParam().name);
    ASSERT_FALSE(bytes.empty()) << GetParam().name << " is missing or empty";
    split_ = split_at_crlf(bytes);
  }

  SplitFile split_;
};

TEST_P(HelpFileTest, EveryLineEndsWithCrLf) {
  EXPECT_EQ(split_.tail, "") << "the last line has no CR LF";
  for (std::size_t i = 0; i < split_.lines.size(); ++i) {
    EXPECT_EQ(split_.lines[i].find_first_of("\r\n"), std::string::npos)
        << "bare CR or LF in line " << i + 1;
  }
}

TEST_P(HelpFileTest, HoldsEveryLineTheSectionsShow) {
  EXPECT_GE(split_.lines.size(), kMinLines);
}

TEST_P(HelpFileTest, EveryLineFitsOnePageRow) {
  for (std::size_t i = 0; i < split_.lines.size(); ++i) {
    EXPECT_LE(split_.lines[i].size(), kMaxLineBytes) << "line " << i + 1;
  }
}

TEST_P(HelpFileTest, TextIsCodePage437NotUtf8) {
  const auto allowed = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 32 && byte <= 126) || is_in(kSwedishLetters, c) || is_in(kOtherLetters, c);
  };
  bool has_swedish_letter = false;
  for (std::size_t i = 0; i < split_.lines.size(); ++i) {
    const std::string& line = split_.lines[i];
    const auto bad = std::find_if_not(line.begin(), line.end(), allowed);
    if (bad != line.end()) {
      ADD_FAILURE() << "byte " << static_cast<int>(static_cast<unsigned char>(*bad)) << " in line "
                    << i + 1;
    }
    has_swedish_letter =
        has_swedish_letter || line.find_first_of(kSwedishLetters) != std::string::npos;
  }
  if (GetParam().swedish) {
    EXPECT_TRUE(has_swedish_letter) << "no Swedish letter";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpFileTest, ::testing::ValuesIn(kHelpFiles),
                         [](const ::testing::TestParamInfo<HelpFile>& test) {
                           return std::string(test.param.language);
                         });

// Both languages are read with one section table.
TEST(HelpFiles, BothLanguagesHaveTheSameNumberOfLines) {
  EXPECT_EQ(split_at_crlf(read_bytes(kHelpFiles[0].name)).lines.size(),
            split_at_crlf(read_bytes(kHelpFiles[1].name)).lines.size());
}

}  // namespace
