#include "contest/log/identity_match.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace contest {
namespace {

// Beyond this many records and entries out of step, the side file is far
// from the log (another run's, or written long ago): the quick match in
// order then does, at a cost that grows with the log alone.
constexpr int kMostDifferences = 1024;

bool is_of(uint32_t fingerprint, const IdentityEntry& entry) {
  return entry.fingerprint == fingerprint || entry.earlier == fingerprint;
}

// For each record, the index of its entry; nothing for none.
using Match = std::vector<std::optional<size_t>>;

// Myers' O(ND) difference algorithm (Algorithmica 1986) over records and
// entries: round d holds, for each diagonal k = record - entry, the furthest
// record reached with d records or entries passed over.
class Rounds {
 public:
  int furthest(int d, int k) const { return rounds_[d][k + d]; }

  // Whether round d reached diagonal k from k + 1 (an entry passed over)
  // rather than from k - 1 (a record passed over).
  bool from_above(int d, int k) const {
    return k == -d || (k != d && furthest(d - 1, k - 1) < furthest(d - 1, k + 1));
  }

  // The record round d starts from on diagonal k, before its equal pairs.
  int start(int d, int k) const {
    if (d == 0) return 0;
    return from_above(d, k) ? furthest(d - 1, k + 1) : furthest(d - 1, k - 1) + 1;
  }

  std::vector<int>& next_round() {
    const size_t d = rounds_.size();
    return rounds_.emplace_back(2 * d + 1);
  }

  // Back from record x on diagonal k after round d, the end of both: the
  // diagonal steps of each round are the pairs.
  Match pairs(int d, int k, int x, size_t records) const {
    Match match(records);
    for (int back = d; back > 0; --back) {
      const bool above = from_above(back, k);
      const int before_k = above ? k + 1 : k - 1;
      const int before = furthest(back - 1, before_k);
      for (int r = above ? before : before + 1; r < x; ++r) {
        match[static_cast<size_t>(r)] = static_cast<size_t>(r - k);
      }
      x = before;
      k = before_k;
    }
    for (int r = 0; r < x; ++r) match[static_cast<size_t>(r)] = static_cast<size_t>(r);
    return match;
  }

 private:
  // rounds_[d][k + d]: the furthest record on diagonal k after round d.
  std::vector<std::vector<int>> rounds_;
};

// From record x on diagonal k, past the records that keep their entries.
int past_equals(std::span<const uint32_t> fingerprints, std::span<const IdentityEntry> side_file,
                int x, int k) {
  const auto records = static_cast<int>(fingerprints.size());
  const auto entries = static_cast<int>(side_file.size());
  while (x < records && x - k < entries && is_of(fingerprints[x], side_file[x - k])) ++x;
  return x;
}

// The longest common subsequence of records and entries; nothing when more
// than kMostDifferences are passed over.
std::optional<Match> longest_match(std::span<const uint32_t> fingerprints,
                                   std::span<const IdentityEntry> side_file) {
  const int records = static_cast<int>(fingerprints.size());
  const int entries = static_cast<int>(side_file.size());
  const int most = std::min(kMostDifferences, records + entries);
  Rounds rounds;
  for (int d = 0; d <= most; ++d) {
    std::vector<int>& round = rounds.next_round();
    for (int k = -d; k <= d; k += 2) {
      const int x = past_equals(fingerprints, side_file, rounds.start(d, k), k);
      round[static_cast<size_t>(k + d)] = x;
      if (x >= records && x - k >= entries) return rounds.pairs(d, k, x, fingerprints.size());
    }
  }
  return std::nullopt;
}

// Each record takes the first entry not yet passed whose fingerprint is its own.
Match quick_match(std::span<const uint32_t> fingerprints,
                  std::span<const IdentityEntry> side_file) {
  std::map<uint32_t, std::vector<size_t>> places;
  for (size_t j = 0; j < side_file.size(); ++j) {
    places[side_file[j].fingerprint].push_back(j);
    if (side_file[j].earlier != side_file[j].fingerprint) places[side_file[j].earlier].push_back(j);
  }
  Match match;
  match.reserve(fingerprints.size());
  size_t next = 0;
  for (const uint32_t fingerprint : fingerprints) {
    std::optional<size_t> found;
    if (next < side_file.size() && is_of(fingerprint, side_file[next])) {
      found = next;
    } else if (const auto place = places.find(fingerprint); place != places.end()) {
      const auto& at = place->second;
      if (const auto first = std::ranges::lower_bound(at, next); first != at.end()) found = *first;
    }
    if (found) next = *found + 1;
    match.push_back(found);
  }
  return match;
}

}  // namespace

std::vector<IdentityEntry> match_entries(std::span<const uint32_t> fingerprints,
                                         std::span<const IdentityEntry> side_file) {
  std::optional<Match> longest = longest_match(fingerprints, side_file);
  const Match match = longest ? std::move(*longest) : quick_match(fingerprints, side_file);
  std::vector<IdentityEntry> matched;
  matched.reserve(fingerprints.size());
  for (size_t i = 0; i < fingerprints.size(); ++i) {
    const uint32_t fingerprint = fingerprints[i];
    if (match[i]) {
      IdentityEntry entry = side_file[*match[i]];
      entry.fingerprint = entry.earlier = fingerprint;
      matched.push_back(entry);
    } else {
      matched.push_back({{new_qso_id(), std::nullopt, std::nullopt}, fingerprint, fingerprint});
    }
  }
  return matched;
}

}  // namespace contest
