#pragma once

// Readers of the test's own for the three exchange files, written from the
// formats' published definitions rather than from the writers: each checks
// what its format demands and gives the fields as a reader elsewhere would.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace contest {

// The lines of a text, each ended by CR LF.
inline std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line ends with CR LF";
  return lines;
}

inline std::vector<std::string> split(const std::string& line, char mark) {
  std::vector<std::string> parts;
  std::stringstream in(line);
  for (std::string part; std::getline(in, part, mark);) parts.push_back(part);
  if (!line.empty() && line.back() == mark) parts.emplace_back();
  return parts;
}

// Cabrillo 3.0: "QSO:" and its fields, freq mo date time, then the sent
// half (the call and its exchange) and the received half alike.
struct CabrilloTemplate {
  std::vector<size_t> exchange_widths;  // the columns of one half after its call
};
// RST, serial and grid; the published template's rst (3) and exch (6) columns.
inline const CabrilloTemplate kReportSerialGrid{{3, 6, 6}};
// The ARRL and CQ VHF contests: the grid alone, in a column of 6.
inline const CabrilloTemplate kGridOnly{{6}};
// ARRL-EME: the report alone, in the rst column of 3.
inline const CabrilloTemplate kReportOnly{{3}};

// The fields of a QSO line read word by word: a reader that splits at blanks
// and refuses a line whose halves do not hold the template's count.
inline std::vector<std::string> cabrillo_by_tokens(const std::string& line,
                                                   const CabrilloTemplate& form) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  const size_t half = 1 + form.exchange_widths.size();
  EXPECT_EQ(words.size(), 1 + 4 + 2 * half) << "uneven or short: " << line;
  if (words.empty() || words.front() != "QSO:") ADD_FAILURE() << line;
  if (!words.empty()) words.erase(words.begin());
  return words;
}

// The same line read by the columns of the published template: freq from
// column 6 (5 wide), mo 12 (2), date 15 (10), time 26 (4), call 31 (13),
// then each exchange column and the other call, one blank between them. A
// field runs to where the next one starts.
inline std::vector<std::string> cabrillo_by_columns(const std::string& line,
                                                    const CabrilloTemplate& form) {
  std::vector<size_t> widths = {5, 2, 10, 4, 13};
  widths.insert(widths.end(), form.exchange_widths.begin(), form.exchange_widths.end());
  widths.push_back(13);
  widths.insert(widths.end(), form.exchange_widths.begin(), form.exchange_widths.end());
  EXPECT_TRUE(line.starts_with("QSO: ")) << line;
  std::vector<std::string> fields;
  size_t column = 5;  // 0-based
  for (size_t i = 0; i < widths.size(); ++i) {
    const bool last = i + 1 == widths.size();
    const size_t next = column + widths[i] + 1;
    std::string field = column < line.size() ? line.substr(column, last ? line.npos : next - column)
                                             : std::string();
    field.erase(0, field.find_first_not_of(' '));
    field.erase(field.find_last_not_of(' ') + 1);
    fields.push_back(field);
    column = next;
  }
  return fields;
}

// The header tags of a Cabrillo log, the QSO lines apart.
struct CabrilloLog {
  std::map<std::string, std::vector<std::string>> tags;
  std::vector<std::string> qso_lines;
};

inline CabrilloLog read_cabrillo(const std::string& text) {
  CabrilloLog log;
  const auto lines = crlf_lines(text);
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return log;
  EXPECT_EQ(lines.front(), "START-OF-LOG: 3.0");
  EXPECT_EQ(lines.back(), "END-OF-LOG:");
  for (const auto& line : lines) {
    const size_t colon = line.find(':');
    EXPECT_NE(colon, std::string::npos) << line;
    const std::string tag = line.substr(0, colon);
    if (tag == "QSO") {
      log.qso_lines.push_back(line);
    } else {
      log.tags[tag].push_back(colon + 2 <= line.size() ? line.substr(colon + 2) : "");
    }
  }
  return log;
}

// A REG1TEST file: the header, the remarks, and the QSO records, each record
// checked against the field limits of the definition.
struct EdiLog {
  std::map<std::string, std::string> header;
  std::vector<std::string> remarks;
  std::vector<std::vector<std::string>> records;  // 15 fields each
};

inline void check_edi_record(const std::vector<std::string>& f, const std::string& line) {
  const auto matches = [](const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
  };
  EXPECT_TRUE(matches(f[0], "[0-9]{6}")) << "date YYMMDD: " << line;
  EXPECT_TRUE(matches(f[1], "[0-9]{4}")) << "time HHMM: " << line;
  EXPECT_TRUE(matches(f[2], "[A-Z0-9/]{3,14}")) << "call: " << line;
  EXPECT_TRUE(matches(f[3], "[0-9]?")) << "mode code: " << line;
  for (const size_t rst : {4, 6}) {
    EXPECT_TRUE(f[rst].size() == 0 || f[rst].size() == 2 || f[rst].size() == 3)
        << "RST of 0, 2 or 3 characters: " << line;
  }
  for (const size_t number : {5, 7}) {
    EXPECT_TRUE(matches(f[number], "([0-9]{3,4})?")) << "QSO number of 0, 3 or 4 digits: " << line;
  }
  EXPECT_LE(f[8].size(), 6u) << "received exchange: " << line;
  EXPECT_TRUE(matches(f[9], "([A-R]{2}[0-9]{2}([A-X]{2})?)?")) << "WWL: " << line;
  EXPECT_TRUE(matches(f[10], "[0-9]{1,6}")) << "QSO points: " << line;
  for (const size_t flag : {11, 12, 13}) {
    EXPECT_TRUE(matches(f[flag], "N?")) << "new exchange, WWL, DXCC: " << line;
  }
  EXPECT_TRUE(matches(f[14], "D?")) << "duplicate: " << line;
}

inline EdiLog read_edi(const std::string& text) {
  EdiLog log;
  const auto lines = crlf_lines(text);
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return log;
  EXPECT_EQ(lines.front(), "[REG1TEST;1]");
  size_t at = 1;
  for (; at < lines.size() && !lines[at].starts_with("["); ++at) {
    const size_t equals = lines[at].find('=');
    EXPECT_NE(equals, std::string::npos) << lines[at];
    log.header[lines[at].substr(0, equals)] = lines[at].substr(equals + 1);
  }
  EXPECT_LT(at, lines.size());
  EXPECT_EQ(lines[at], "[Remarks]");
  for (++at; at < lines.size() && !lines[at].starts_with("[QSORecords;"); ++at) {
    log.remarks.push_back(lines[at]);
  }
  EXPECT_LT(at, lines.size());
  if (at >= lines.size()) return log;
  const size_t count = std::stoul(lines[at].substr(12));
  for (size_t i = 0; i < count && at + 1 + i < lines.size(); ++i) {
    const std::string& line = lines[at + 1 + i];
    const auto fields = split(line, ';');
    EXPECT_EQ(fields.size(), 15u) << line;
    if (fields.size() != 15) continue;
    check_edi_record(fields, line);
    log.records.push_back(fields);
  }
  EXPECT_EQ(at + 1 + count + 1, lines.size()) << "the records, then [END;...]";
  EXPECT_TRUE(lines.back().starts_with("[END;")) << lines.back();
  return log;
}

// An ADIF file: <NAME:LENGTH>, then exactly LENGTH bytes of data. A length
// that is not the data's length in bytes cuts the data short or runs into
// the next field, which the reader sees: the data holds no "<", and what
// follows it is a blank, a line end or the next field.
using AdifRecord = std::map<std::string, std::string>;

inline std::vector<AdifRecord> read_adif(const std::string& text, AdifRecord& header) {
  std::vector<AdifRecord> records;
  AdifRecord fields;
  EXPECT_NE(text.front(), '<') << "a header begins with free text";
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
    const size_t close = text.find('>', at);
    const std::string tag = text.substr(at + 1, close - at - 1);
    at = close + 1;
    if (tag == "EOH" || tag == "EOR") {
      (tag == "EOH" ? header : records.emplace_back()) = std::move(fields);
      fields.clear();
      continue;
    }
    const size_t colon = tag.find(':');
    const size_t length = std::stoul(tag.substr(colon + 1));
    const std::string data = text.substr(at, length);
    EXPECT_EQ(data.size(), length) << tag;
    EXPECT_EQ(data.find('<'), std::string::npos) << tag << " runs into the next field: " << data;
    const char after = at + length < text.size() ? text[at + length] : ' ';
    EXPECT_TRUE(after == ' ' || after == '\r' || after == '<') << tag << " is cut: " << data;
    fields[tag.substr(0, colon)] = data;
    at += length;
  }
  return records;
}

}  // namespace contest
