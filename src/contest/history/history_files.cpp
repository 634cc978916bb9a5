#include "contest/history/history_files.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "contest/log/log_reader.hpp"
#include "contest/log/qso_log.hpp"
#include "platform/letter_case.hpp"

namespace contest {
namespace {

namespace fs = std::filesystem;

constexpr size_t kPiece = size_t{1} << 16;
constexpr std::string_view kLogExtension = ".REC";
constexpr size_t kBytesPerMebibyte = size_t{1} << 20;

std::string too_large() {
  return "is larger than the " + std::to_string(kLargestImportedFile / kBytesPerMebibyte) +
         " MiB an import reads";
}

std::chrono::year_month_day day_of(std::optional<std::chrono::sys_seconds> time) {
  if (!time) return {};
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(*time));
}

bool is_log_name(const fs::path& path) {
  return platform::upper_cased(path.extension().string()) == kLogExtension;
}

std::string problem_of(platform::OpenFault fault) {
  return fault == platform::OpenFault::not_a_regular_file ? "is not a regular file"
                                                          : "cannot be read";
}

// The file of that name open for reading, when it is a regular file; the
// seam opens without waiting, so a pipe or a device never blocks.
platform::FileHandle open_regular(platform::FileSystem& files, const fs::path& path,
                                  std::string& problem) {
  auto file = platform::FileHandle::open_for_reading(files, path);
  if (!file.is_open()) problem = problem_of(file.fault());
  return file;
}

// The bytes of an open file, read in pieces, within the limit.
std::optional<std::string> bytes_of(const platform::FileHandle& file, std::string& problem) {
  if (file.size_in_bytes() > static_cast<long>(kLargestImportedFile)) {
    problem = too_large();
    return std::nullopt;
  }
  std::string bytes;
  for (;;) {
    const size_t before = bytes.size();
    bytes.resize(before + kPiece);
    const long count =
        file.read_up_to(static_cast<long>(before),
                        std::span(reinterpret_cast<uint8_t*>(bytes.data() + before), kPiece));
    if (count < 0) {
      problem = "cannot be read";
      return std::nullopt;
    }
    bytes.resize(before + static_cast<size_t>(count));
    if (static_cast<size_t>(count) < kPiece) return bytes;
    // A file that grows while it is read.
    if (bytes.size() > kLargestImportedFile) {
      problem = too_large();
      return std::nullopt;
    }
  }
}

ImportRead read_text(platform::FileSystem& files, const fs::path& path) {
  ImportRead read;
  const platform::FileHandle file = open_regular(files, path, read.problem);
  if (!file.is_open()) return read;
  if (const auto bytes = bytes_of(file, read.problem)) {
    read.file = read_history_text(*bytes, day_of(file.modified_at()));
  }
  return read;
}

ImportRead read_log(platform::FileSystem& files, const fs::path& path,
                    const LogFirstDate& first_date) {
  ImportRead read;
  const platform::FileHandle file = open_regular(files, path, read.problem);
  if (!file.is_open()) return read;
  LogReader reader(files);
  if (!reader.open(path)) {
    read.problem = problem_of(reader.fault());
    return read;
  }
  if (reader.record_count() > kMaxLogRecords) {
    read.problem = "holds more than the " + std::to_string(kMaxLogRecords) + " QSOs of a log";
    return read;
  }
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  LogCalls calls(first_date(platform::Files(files, folder)).value_or(day_of(file.modified_at())));
  while (const auto qso = reader.next()) calls.add(*qso);
  read.file = std::move(calls).take();
  return read;
}

}  // namespace

ImportRead read_history_file(platform::FileSystem& files, const fs::path& path,
                             const LogFirstDate& first_date) {
  if (files.is_folder(path)) {
    const auto log = platform::Files(files, path).find_named_file(kLogName);
    if (!log) return {std::nullopt, "holds no " + std::string(kLogName)};
    return read_log(files, *log, first_date);
  }
  if (is_log_name(path)) return read_log(files, path, first_date);
  return read_text(files, path);
}

std::vector<fs::path> names_to_import(platform::FileSystem& files, const fs::path& operand) {
  if (!files.is_folder(operand) || platform::Files(files, operand).find_named_file(kLogName)) {
    return {operand};
  }
  std::vector<std::string> names = files.names_in(operand);
  std::ranges::sort(names);
  std::vector<fs::path> paths;
  for (const auto& name : names) {
    if (files.is_regular_file(operand / name)) paths.push_back(operand / name);
  }
  return paths;
}

ImportRead read_history_stream(std::istream& in, std::chrono::year_month_day today) {
  // Reserved once, so that growing never holds two copies; pages not
  // written take no memory.
  std::string bytes;
  bytes.reserve(kLargestImportedFile + kPiece);
  std::array<char, kPiece> piece;
  while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
    bytes.append(piece.data(), static_cast<size_t>(in.gcount()));
    if (bytes.size() > kLargestImportedFile) return {std::nullopt, too_large()};
  }
  if (in.bad()) return {std::nullopt, "cannot be read"};
  return {read_history_text(bytes, today), {}};
}

}  // namespace contest
