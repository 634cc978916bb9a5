#include <charconv>
#include <optional>

#include "contest/history/adif_record.hpp"
#include "contest/history/history_import.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

constexpr std::string_view kEndOfRecord = "<EOR>";

// One tag: <NAME:LENGTH[:TYPE]>, or <EOH> and <EOR> without a length.
struct AdifTag {
  std::string name;  // in capitals
  std::optional<size_t> length;
};

// Reads the records of an ADIF file field by field. A field whose length
// runs past the file or over the record's <EOR> damages its record, which is
// named, and reading goes on after that <EOR>.
class AdifReader {
 public:
  explicit AdifReader(std::string_view text)
      : text_(text), upper_(platform::upper_cased(std::string(text))) {
    file_.source = HistorySource::adif;
    // A file that does not begin with a field has a header, ended by <EOH>.
    in_header_ = !trimmed_start().starts_with('<');
  }

  ImportedFile read() && {
    while (const auto tag = next_tag()) take(*tag);
    if (started_ && !in_header_) file_.unread.push_back({record_.line, "a record without <EOR>"});
    return std::move(file_);
  }

 private:
  std::string_view trimmed_start() const {
    const size_t first = text_.find_first_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string_view() : text_.substr(first);
  }

  std::optional<AdifTag> next_tag() {
    const size_t open = text_.find('<', at_);
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = text_.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    move_to(open);
    const auto parts =
        split_line(std::string_view(upper_).substr(open + 1, close - open - 1), ":", true);
    at_ = close + 1;
    AdifTag tag{std::string(parts.front()), std::nullopt};
    size_t length = 0;
    if (parts.size() >= 2 &&
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), length).ec ==
            std::errc()) {
      tag.length = length;
    }
    return tag;
  }

  void take(const AdifTag& tag) {
    if (tag.name == "EOH" || tag.name == "EOR") {
      if (tag.name == "EOR" && started_ && !in_header_) learn_adif_record(record_, file_);
      if (tag.name == "EOH") in_header_ = false;
      start_record();
      return;
    }
    if (!tag.length) return;  // no field: text between fields
    if (!started_) {
      record_.line = line_;
      started_ = true;
    }
    const size_t end_of_record = upper_.find(kEndOfRecord, at_);
    if (*tag.length > text_.size() - at_ ||
        (end_of_record != std::string::npos && at_ + *tag.length > end_of_record)) {
      damaged(end_of_record);
      return;
    }
    if (!in_header_) take_adif_field(record_, tag.name, text_.substr(at_, *tag.length));
    move_to(at_ + *tag.length);
  }

  // The record is named and reading goes on after the <EOR> at `end`.
  void damaged(size_t end) {
    if (!in_header_) {
      file_.unread.push_back({record_.line, "a field whose length runs past its record"});
    }
    move_to(end == std::string::npos ? text_.size() : end + kEndOfRecord.size());
    start_record();
  }

  void start_record() {
    record_ = {};
    started_ = false;
  }

  void move_to(size_t to) {
    for (; at_ < to && at_ < text_.size(); ++at_) line_ += text_[at_] == '\n';
    at_ = std::min(to, text_.size());
  }

  std::string_view text_;
  std::string upper_;
  ImportedFile file_;
  AdifRecord record_;
  size_t at_ = 0;
  size_t line_ = 1;
  bool in_header_ = true;
  bool started_ = false;
};

}  // namespace

ImportedFile read_adif_calls(std::string_view text) {
  return AdifReader(text).read();
}

}  // namespace contest
