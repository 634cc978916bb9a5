#include "contest/log/qso_identities.hpp"

#include <algorithm>
#include <random>

#include "contest/log/identity_match.hpp"
#include "contest/log/qso_log.hpp"

namespace contest {
namespace {

constexpr std::string_view kMagic = "ZEPRQID1";
constexpr long kHeaderBytes = static_cast<long>(kMagic.size());
constexpr size_t kEntryBytes = 40;
constexpr size_t kBlockEntries = 512;

using Block = std::array<uint8_t, kEntryBytes>;

long offset_of(int32_t i) {
  return kHeaderBytes + static_cast<long>(i) * static_cast<long>(kEntryBytes);
}

void put(uint8_t* at, uint64_t value, size_t bytes) {
  for (size_t n = 0; n < bytes; ++n) at[n] = static_cast<uint8_t>(value >> (8 * n));
}

uint64_t get(const uint8_t* at, size_t bytes) {
  uint64_t value = 0;
  for (size_t n = 0; n < bytes; ++n) value |= static_cast<uint64_t>(at[n]) << (8 * n);
  return value;
}

Block encode(const IdentityEntry& entry) {
  Block bytes{};
  std::ranges::copy(entry.identity.id, bytes.begin());
  const auto& identity = entry.identity;
  put(&bytes[16],
      identity.stored_at ? static_cast<uint64_t>(identity.stored_at->time_since_epoch().count())
                         : 0,
      8);
  put(&bytes[24], identity.frequency_hz ? static_cast<uint64_t>(*identity.frequency_hz) : 0, 8);
  put(&bytes[32], entry.fingerprint, 4);
  put(&bytes[36], entry.earlier, 4);
  return bytes;
}

IdentityEntry decode(const uint8_t* bytes) {
  IdentityEntry entry;
  std::copy_n(bytes, entry.identity.id.size(), entry.identity.id.begin());
  if (const auto seconds = static_cast<int64_t>(get(bytes + 16, 8)); seconds != 0) {
    entry.identity.stored_at = std::chrono::sys_seconds(std::chrono::seconds(seconds));
  }
  if (const auto hz = get(bytes + 24, 8); hz != 0 && hz <= INT64_MAX) {
    entry.identity.frequency_hz = static_cast<int64_t>(hz);
  }
  entry.fingerprint = static_cast<uint32_t>(get(bytes + 32, 4));
  entry.earlier = static_cast<uint32_t>(get(bytes + 36, 4));
  return entry;
}

std::span<const uint8_t> magic_bytes() {
  return {reinterpret_cast<const uint8_t*>(kMagic.data()), kMagic.size()};
}

}  // namespace

QsoId new_qso_id() {
  thread_local std::mt19937_64 generator{[] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }()};
  QsoId id;
  for (size_t at = 0; at < id.size(); at += 8) put(&id[at], generator(), 8);
  return id;
}

std::string id_text(const QsoId& id) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : id) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

uint32_t record_fingerprint(std::span<const uint8_t, kQsoRecordSize> bytes) {
  // FNV-1a: cheap, and 32 bits tell the records of one log apart well enough.
  uint32_t hash = 2166136261u;
  for (const uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

IdentityEntry entry_for(const QsoRecord& record, const QsoIdentity& identity) {
  const uint32_t fingerprint = record_fingerprint(encode_qso(record));
  return {identity, fingerprint, fingerprint};
}

std::optional<std::vector<uint32_t>> log_fingerprints(platform::FileSystem& file_system,
                                                      const std::filesystem::path& log) {
  auto file = platform::FileHandle::open_for_reading(file_system, log);
  if (!file.is_open()) return std::nullopt;
  const int32_t count = records_in_log_file(file.size_in_bytes());
  std::vector<uint32_t> fingerprints;
  fingerprints.reserve(static_cast<size_t>(count));
  std::vector<uint8_t> block(kBlockEntries * kQsoRecordSize);
  for (int32_t i = 0; i < count; i += static_cast<int32_t>(kBlockEntries)) {
    const auto records = std::min<size_t>(kBlockEntries, static_cast<size_t>(count - i));
    const auto bytes = std::span(block).first(records * kQsoRecordSize);
    if (!file.read_at(static_cast<long>(i) * static_cast<long>(kQsoRecordSize), bytes)) {
      return std::nullopt;
    }
    for (size_t r = 0; r < records; ++r) {
      fingerprints.push_back(record_fingerprint(std::span<const uint8_t, kQsoRecordSize>(
          bytes.subspan(r * kQsoRecordSize, kQsoRecordSize))));
    }
  }
  return fingerprints;
}

SideFile read_side_file(platform::FileSystem& file_system, const std::filesystem::path& side_file) {
  auto file = platform::FileHandle::open_for_reading(file_system, side_file);
  if (file.fault() == platform::OpenFault::not_a_regular_file) return {{}, true};
  std::array<uint8_t, kMagic.size()> magic{};
  if (!file.is_open() || !file.read_at(0, magic) || !std::ranges::equal(magic, magic_bytes())) {
    return {};
  }
  const long size = file.size_in_bytes();
  const auto count = std::min(static_cast<size_t>(std::max(0L, size - kHeaderBytes)) / kEntryBytes,
                              static_cast<size_t>(kMaxLogRecords));
  SideFile read;
  auto& entries = read.entries;
  entries.reserve(count);
  std::vector<uint8_t> block(kBlockEntries * kEntryBytes);
  for (size_t i = 0; i < count; i += kBlockEntries) {
    const size_t many = std::min(kBlockEntries, count - i);
    const auto bytes = std::span(block).first(many * kEntryBytes);
    // What reads is kept; the rest the log's records are matched without.
    if (!file.read_at(offset_of(static_cast<int32_t>(i)), bytes)) break;
    for (size_t e = 0; e < many; ++e) entries.push_back(decode(&bytes[e * kEntryBytes]));
  }
  return read;
}

LogIdentities identities_of_log(const platform::Files& files, platform::FileSystem& file_system) {
  // Without a side file no record has a moment stored: the log need not be read.
  const SideFile side_file = read_side_file(file_system, files.path_of(kIdentitiesName));
  if (side_file.entries.empty()) return {{}, side_file.not_a_regular_file};
  const auto fingerprints = log_fingerprints(file_system, files.path_of(kLogName));
  if (!fingerprints) return {};
  LogIdentities log;
  for (auto& entry : match_entries(*fingerprints, side_file.entries)) {
    log.identities.push_back(entry.identity);
  }
  return log;
}

bool QsoIdentities::open() {
  file_.close();
  const auto path = files_.path_of(kIdentitiesName);
  SideFile side_file = read_side_file(file_system_, path);
  if (side_file.not_a_regular_file) return false;
  const auto work = files_.path_of(kIdentitiesWorkName);
  if (file_system_.exists(work)) file_system_.remove(work);
  const auto& on_disk = side_file.entries;
  entries_ = match_entries(
      log_fingerprints(file_system_, files_.path_of(kLogName)).value_or(std::vector<uint32_t>{}),
      on_disk);
  open_ = true;
  file_ = platform::FileHandle::open_existing(file_system_, path);
  in_step_ = file_.is_open() && entries_ == on_disk && file_.size_in_bytes() == offset_of(count());
  return true;
}

bool QsoIdentities::is_refused() const {
  const auto file =
      platform::FileHandle::open_for_reading(file_system_, files_.path_of(kIdentitiesName));
  return file.fault() == platform::OpenFault::not_a_regular_file;
}

void QsoIdentities::close() {
  // A log without records needs no side file, unless one is there to empty.
  if (open_ && !in_step_ && (!entries_.empty() || file_.is_open())) write_all();
  file_.close();
  entries_.clear();
  open_ = false;
}

const QsoIdentity* QsoIdentities::at(int32_t i) const {
  if (i < 0 || i >= count()) return nullptr;
  return &entries_[static_cast<size_t>(i)].identity;
}

void QsoIdentities::append(const IdentityEntry& entry, EntrySync sync) {
  entries_.push_back(entry);
  if (!in_step_ || !write_entry(count() - 1, sync)) write_all();
}

void QsoIdentities::rewrite(int32_t i, const IdentityEntry& entry) {
  if (i < 0 || i >= count()) return;
  entries_[static_cast<size_t>(i)] = entry;
  if (!in_step_ || !write_entry(i)) write_all();
}

void QsoIdentities::insert(int32_t i, const IdentityEntry& entry) {
  entries_.insert(entries_.begin() + std::clamp(i, 0, count()), entry);
  write_all();
}

void QsoIdentities::remove(int32_t i) {
  if (i < 0 || i >= count()) return;
  entries_.erase(entries_.begin() + i);
  // The last entry goes by a truncation; any other by a new file.
  if (!in_step_ || i != count() || !file_.truncate(offset_of(i)) || !file_.sync_data()) {
    write_all();
  }
}

void QsoIdentities::clear() {
  entries_.clear();
  write_all();
}

bool QsoIdentities::write_entry(int32_t i, EntrySync sync) {
  in_step_ = file_.write_at(offset_of(i), encode(entries_[static_cast<size_t>(i)])) &&
             (sync == EntrySync::later || file_.sync_data());
  return in_step_;
}

bool QsoIdentities::write_all() {
  in_step_ = false;
  const auto work = files_.path_of(kIdentitiesWorkName);
  auto next = platform::FileHandle::create_or_truncate(file_system_, work);
  if (!next.is_open()) return false;
  bool written = next.write_at(0, magic_bytes());
  std::vector<uint8_t> block;
  block.reserve(kBlockEntries * kEntryBytes);
  for (size_t i = 0; written && i < entries_.size(); i += kBlockEntries) {
    block.clear();
    for (size_t e = i; e < std::min(entries_.size(), i + kBlockEntries); ++e) {
      const Block bytes = encode(entries_[e]);
      block.insert(block.end(), bytes.begin(), bytes.end());
    }
    written = next.write_at(offset_of(static_cast<int32_t>(i)), block);
  }
  const auto path = files_.path_of(kIdentitiesName);
  if (!written || !next.sync_data() || !file_system_.rename(work, path)) {
    next.close();
    file_system_.remove(work);
    return false;
  }
  file_system_.sync_directory(path.parent_path());
  file_ = std::move(next);
  in_step_ = true;
  return true;
}

}  // namespace contest
