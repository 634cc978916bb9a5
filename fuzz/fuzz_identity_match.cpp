#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "contest/log/identity_match.hpp"
#include "fuzz_check.hpp"

// A model of the log and its side file: a random log of a few kinds of
// record (so identical ones stand side by side), random stores,
// corrections, deletes and inserts written in the program's order, the side
// file as it stood after any one of them, then cut at any byte or shifted.
// Matched to the last log, as many records keep an entry as the longest
// run in order allows (an independent count), which is never fewer than
// truly survived unchanged; each kept entry is the record's own kind, used
// once, in the side file's order.

namespace {

using contest::IdentityEntry;

struct Input {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  uint8_t next() { return at < bytes.size() ? bytes[at++] : 0; }
  bool done() const { return at >= bytes.size(); }
};

struct Record {
  uint64_t id;  // the model's, the side file's 16 bytes by id_bytes
  uint32_t fingerprint, earlier;
};

// Bytes that repeat nowhere, so that an entry read out of place (a shifted
// file) never passes for another: splitmix64.
uint64_t scrambled(uint64_t value) {
  value += 0x9E3779B97F4A7C15u;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
  return value ^ (value >> 31);
}

contest::QsoId id_bytes(uint64_t id) {
  contest::QsoId bytes{};
  for (size_t n = 0; n < bytes.size(); ++n) {
    bytes[n] = static_cast<uint8_t>(scrambled(2 * id + n / 8) >> (8 * (n % 8)));
  }
  return bytes;
}

// The side file's 40-byte entries as its definition lays them out (the
// header left aside): id, moment, frequency, fingerprint, earlier one.
std::vector<uint8_t> encode(const std::vector<Record>& records) {
  std::vector<uint8_t> bytes;
  for (const Record& record : records) {
    const contest::QsoId id = id_bytes(record.id);
    bytes.insert(bytes.end(), id.begin(), id.end());
    // The moment and the frequency, as unlike anything else.
    for (size_t n = 0; n < 16; ++n) {
      bytes.push_back(static_cast<uint8_t>(scrambled(~record.id + n / 8) >> (8 * (n % 8))));
    }
    for (const uint32_t value : {record.fingerprint, record.earlier}) {
      for (size_t n = 0; n < 4; ++n) bytes.push_back(static_cast<uint8_t>(value >> (8 * n)));
    }
  }
  return bytes;
}

std::vector<IdentityEntry> decode(const std::vector<uint8_t>& bytes) {
  std::vector<IdentityEntry> entries;
  for (size_t at = 0; at + 40 <= bytes.size(); at += 40) {
    IdentityEntry entry;
    std::copy_n(bytes.begin() + static_cast<long>(at), 16, entry.identity.id.begin());
    const auto word = [&](size_t from) {
      uint32_t value = 0;
      for (size_t n = 0; n < 4; ++n) value |= uint32_t{bytes[at + from + n]} << (8 * n);
      return value;
    };
    entry.fingerprint = word(32);
    entry.earlier = word(36);
    entries.push_back(entry);
  }
  return entries;
}

bool is_of(uint32_t fingerprint, const IdentityEntry& entry) {
  return entry.fingerprint == fingerprint || entry.earlier == fingerprint;
}

// The longest common subsequence's length, by the textbook table.
size_t longest_in_order(const std::vector<uint32_t>& log, const std::vector<IdentityEntry>& side) {
  std::vector<std::vector<size_t>> table(log.size() + 1, std::vector<size_t>(side.size() + 1));
  for (size_t i = log.size(); i-- > 0;) {
    for (size_t j = side.size(); j-- > 0;) {
      table[i][j] = is_of(log[i], side[j]) ? table[i + 1][j + 1] + 1
                                           : std::max(table[i + 1][j], table[i][j + 1]);
    }
  }
  return table[0][0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input{{data, size}};
  const uint32_t kinds = 1 + input.next() % 4;
  uint64_t ids = 0;
  const auto kind = [kinds](uint8_t byte) { return 0x1000u + byte % kinds; };
  std::vector<Record> log;
  for (size_t n = input.next() % 32; n > 0; --n) {
    const uint32_t fingerprint = kind(input.next());
    log.push_back({++ids, fingerprint, fingerprint});
  }
  std::vector<Record> side = log;
  const size_t snapshot_after = input.next();
  std::vector<Record> snapshot = side;
  for (size_t op = 0; !input.done() && op < 48; ++op) {
    const uint8_t what = input.next(), where = input.next();
    const size_t at = log.empty() ? 0 : where % log.size();
    const uint32_t fingerprint = kind(where / 8);
    switch (what % 5) {
      case 0:
      case 1:  // a store, the log first
        log.push_back({++ids, fingerprint, fingerprint});
        side.push_back(log.back());
        break;
      case 2:  // a correction: the side file first, keeping the fingerprint it replaces
        if (log.empty()) break;
        side[at] = {side[at].id, fingerprint, side[at].fingerprint};
        log[at] = {log[at].id, fingerprint, fingerprint};
        break;
      case 3:  // a delete
        if (log.empty()) break;
        log.erase(log.begin() + static_cast<long>(at));
        side.erase(side.begin() + static_cast<long>(at));
        break;
      case 4: {  // an insert after the record
        const auto place = static_cast<long>(log.empty() ? 0 : at + 1);
        log.insert(log.begin() + place, {++ids, fingerprint, fingerprint});
        side.insert(side.begin() + place, log[static_cast<size_t>(place)]);
        break;
      }
    }
    if (op + 1 == snapshot_after) snapshot = side;
  }
  std::vector<uint8_t> bytes = encode(snapshot);
  const uint8_t mangle = input.next(), by = input.next();
  if (mangle % 3 == 1) bytes.resize(std::min<size_t>(bytes.size(), by));  // cut
  if (mangle % 3 == 2) {                                                  // shifted
    if (by % 2 == 0)
      bytes.insert(bytes.begin(), by / 2 % 80, 0xA5);
    else
      bytes.erase(bytes.begin(), bytes.begin() + std::min<long>(by / 2 % 80, long(bytes.size())));
  }
  const std::vector<IdentityEntry> entries = decode(bytes);

  std::vector<uint32_t> fingerprints;
  for (const Record& record : log) fingerprints.push_back(record.fingerprint);
  const std::vector<IdentityEntry> matched = contest::match_entries(fingerprints, entries);
  FUZZ_CHECK(matched.size() == log.size());

  size_t survived = 0, kept = 0;
  long last_place = -1;
  std::set<contest::QsoId> used;
  for (size_t i = 0; i < log.size(); ++i) {
    for (const IdentityEntry& entry : entries) {
      if (entry.identity.id == id_bytes(log[i].id) && is_of(log[i].fingerprint, entry)) ++survived;
    }
    FUZZ_CHECK(matched[i].fingerprint == log[i].fingerprint);
    // A new id is random: it is none of the side file's.
    const auto place = std::ranges::find_if(entries, [&](const IdentityEntry& entry) {
      return entry.identity.id == matched[i].identity.id;
    });
    if (place == entries.end()) continue;
    FUZZ_CHECK(is_of(log[i].fingerprint, *place));
    FUZZ_CHECK(place - entries.begin() > last_place);
    last_place = place - entries.begin();
    FUZZ_CHECK(used.insert(matched[i].identity.id).second);
    ++kept;
  }
  FUZZ_CHECK(kept >= survived);
  FUZZ_CHECK(kept == longest_in_order(fingerprints, entries));
  return 0;
}
