#include <expat.h>

#include <memory>

#include "contest/history/adif_record.hpp"
#include "contest/history/history_import.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

// ADX: <ADX><HEADER>...</HEADER><RECORDS><RECORD><CALL>...</CALL>...
// </RECORD></RECORDS></ADX>, each field an element of the record named as
// in ADIF.
class AdxReader {
 public:
  explicit AdxReader(XML_Parser parser) : parser_(parser) {
    file_.source = HistorySource::adx;
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &AdxReader::opened, &AdxReader::closed);
    XML_SetCharacterDataHandler(parser_, &AdxReader::characters);
  }

  ImportedFile read(std::string_view text) && {
    if (XML_Parse(parser_, text.data(), static_cast<int>(text.size()), XML_TRUE) ==
        XML_STATUS_ERROR) {
      file_.unread.push_back(
          {XML_GetCurrentLineNumber(parser_),
           std::string("not XML: ") + XML_ErrorString(XML_GetErrorCode(parser_))});
    }
    return std::move(file_);
  }

 private:
  static void opened(void* self, const XML_Char* name, const XML_Char** /*attributes*/) {
    auto& reader = *static_cast<AdxReader*>(self);
    const std::string element = platform::upper_cased(name);
    if (element == "RECORD") {
      reader.record_ = {};
      reader.record_.line = XML_GetCurrentLineNumber(reader.parser_);
      reader.in_record_ = true;
    } else if (reader.in_record_) {
      reader.field_ = element;
      reader.value_.clear();
    }
  }

  static void closed(void* self, const XML_Char* name) {
    auto& reader = *static_cast<AdxReader*>(self);
    const std::string element = platform::upper_cased(name);
    if (element == "RECORD" && reader.in_record_) {
      learn_adif_record(reader.record_, reader.file_);
      reader.in_record_ = false;
    } else if (reader.in_record_ && element == reader.field_) {
      take_adif_field(reader.record_, element, reader.value_);
      reader.field_.clear();
    }
  }

  static void characters(void* self, const XML_Char* text, int length) {
    auto& reader = *static_cast<AdxReader*>(self);
    if (!reader.field_.empty() && reader.value_.size() < kLongestImportedLine) {
      reader.value_.append(text, static_cast<size_t>(length));
    }
  }

  XML_Parser parser_;
  ImportedFile file_;
  AdifRecord record_;
  bool in_record_ = false;
  std::string field_;  // the record's element open, in capitals
  std::string value_;
};

}  // namespace

ImportedFile read_adx_calls(std::string_view text) {
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate(nullptr), &XML_ParserFree);
  if (!parser) return {HistorySource::adx, {}, {{1, "no memory for the XML parser"}}, 0};
  return AdxReader(parser.get()).read(text);
}

}  // namespace contest
