#include <array>

#include "contest/history/history_import.hpp"
#include "platform/letter_case.hpp"
#include "platform/trimmed_text.hpp"

namespace contest {
namespace {

constexpr std::string_view kOrder = "!!ORDER!!";
constexpr std::array<std::string_view, 5> kLocatorColumns = {"LOC1", "GRID", "LOCATOR", "WWL",
                                                             "GRIDSQUARE"};
constexpr size_t kNone = std::string_view::npos;

std::string upper(std::string_view text) {
  return platform::upper_cased(std::string(text));
}

// The columns a !!Order!! line names, and what separates them.
struct TableOrder {
  char separator = ',';
  size_t call = kNone;
  size_t locator = kNone;  // the first of kLocatorColumns that the line names
};

TableOrder order_of(std::string_view line) {
  TableOrder order;
  if (line.size() > kOrder.size() && line[kOrder.size()] == ';') order.separator = ';';
  const auto names =
      split_line(line.substr(kOrder.size()), std::string_view(&order.separator, 1), true);
  size_t locator_rank = kLocatorColumns.size();
  // The names follow the order mark; the values start in the first column.
  for (size_t i = 1; i < names.size(); ++i) {
    const std::string name = upper(names[i]);
    if (name == "CALL") order.call = i - 1;
    for (size_t rank = 0; rank < locator_rank; ++rank) {
      if (name != kLocatorColumns[rank]) continue;
      order.locator = i - 1;
      locator_rank = rank;
    }
  }
  return order;
}

void read_values(size_t number, std::string_view line, const TableOrder& order,
                 std::chrono::year_month_day file_date, ImportedFile& file) {
  const auto values = split_line(line, std::string_view(&order.separator, 1), true);
  const auto call = order.call < values.size() ? history_call(values[order.call]) : std::nullopt;
  if (!call) {
    file.unread.push_back({number, "no call"});
    return;
  }
  const std::string_view locator_text =
      order.locator < values.size() ? values[order.locator] : std::string_view();
  if (locator_text.empty()) {
    ++file.without_locator;
    return;
  }
  const auto locator = history_locator(locator_text);
  if (!locator) {
    file.unread.push_back({number, "no locator"});
    return;
  }
  file.entries.push_back({*call, *locator, file_date, ""});
}

}  // namespace

ImportedFile read_call_table(std::string_view text, std::chrono::year_month_day file_date) {
  ImportedFile file;
  file.source = HistorySource::call_table;
  std::optional<TableOrder> order;
  for_each_line_within(text, file, [&](size_t number, std::string_view line) {
    line = platform::trimmed(line);
    if (line.empty() || line.starts_with('#')) return;
    if (upper(line).starts_with(kOrder)) {
      order = order_of(line);
      return;
    }
    if (!order || order->call == kNone) {
      file.unread.push_back({number, "no !!Order!! line with a Call column before it"});
      return;
    }
    read_values(number, line, *order, file_date, file);
  });
  return file;
}

}  // namespace contest
