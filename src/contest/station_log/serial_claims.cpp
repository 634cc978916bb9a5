#include "contest/station_log/serial_claims.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "contest/log/amateur_bands.hpp"
#include "contest/log/report_fields.hpp"
#include "contest/station_log/station_names.hpp"

namespace contest {
namespace {

// Its own tags, apart from those of the QSOs' writes, which count from 1.
constexpr uint64_t kClaimTags = uint64_t{1} << 63;

constexpr std::string_view kBandPrefix = "band.";
constexpr std::string_view kSerialPrefix = "serial.";

// The band of a key with the prefix; nothing for another key.
std::optional<int> band_of_key(std::string_view key, std::string_view prefix) {
  if (!key.starts_with(prefix)) return std::nullopt;
  key.remove_prefix(prefix.size());
  int band = 0;
  const auto [end, fault] = std::from_chars(key.data(), key.data() + key.size(), band);
  if (fault != std::errc() || end != key.data() + key.size() || band <= 0) return std::nullopt;
  return band;
}

// The band as operators name it (2m, 70cm); off the bands its MHz.
std::string band_name(int band) {
  const AmateurBand* amateur = band_of(band);
  return amateur != nullptr ? std::string(amateur->adif_name) : std::to_string(band) + " MHz";
}

}  // namespace

void SerialClaims::ask(const std::string& key, const std::string& value, uint64_t revision) {
  const uint64_t tag = kClaimTags | next_tag_++;
  asked_[tag] = {key, value};
  link_.write({tag, key, value, revision});
}

bool SerialClaims::asking(const std::string& key) const {
  return std::ranges::any_of(asked_, [&](const auto& asked) { return asked.second.key == key; });
}

void SerialClaims::take_claim(int band, const SerialClaim& claim, uint64_t revision) {
  claims_[band] = {claim, revision};
  // A claim of this position's seen (before its answer, or with its answer
  // lost) is its reserve, once: the answer that follows is no news.
  if (claim.position != position_ || band != band_ || reserve_) return;
  const auto asked = std::ranges::find_if(asked_, [&](const auto& a) {
    return a.second.key == serial_key(band) && a.second.value == claim_line(claim);
  });
  if (asked == asked_.end()) return;
  reserve_ = Reserve{band, claim.serial, revision};
  asked_.erase(asked);
}

bool SerialClaims::take_value(const platform::StationEvent& event) {
  if (const auto band = band_of_key(event.key, kSerialPrefix)) {
    if (const auto claim = read_claim_line(event.value)) take_claim(*band, *claim, event.revision);
    return true;
  }
  if (const auto band = band_of_key(event.key, kBandPrefix)) {
    if (const auto holder = read_hold_line(event.value)) holds_[*band] = {*holder, event.revision};
    return true;
  }
  return false;
}

bool SerialClaims::answered(const platform::StationEvent& event) {
  if ((event.tag & kClaimTags) == 0) return false;
  const auto found = asked_.find(event.tag);
  // Settled when its value was seen, or asked before the connection was lost.
  if (found == asked_.end()) return true;
  const Asked asked = found->second;
  using Kind = platform::StationEvent::Kind;
  if (event.kind == Kind::written) {
    take_value(
        {.kind = Kind::value, .key = asked.key, .value = asked.value, .revision = event.revision});
  } else if (event.kind == Kind::refused) {
    take_value(event);
  }
  asked_.erase(event.tag);
  return true;
}

void SerialClaims::grounded(bool connected) {
  asked_.clear();
  if (connected) {
    claims_.clear();
    holds_.clear();
  }
}

void SerialClaims::give_up(int band) {
  if (!reserve_ || reserve_->band != band) return;
  const auto held = claims_.find(band);
  // Given back only while it is the last claim, so that no serial is claimed twice.
  if (held != claims_.end() && held->second.revision == reserve_->revision &&
      !asking(serial_key(band))) {
    ask(serial_key(band), claim_line({reserve_->serial - 1, position_}), reserve_->revision);
  }
  reserve_.reset();
}

void SerialClaims::give_up_holds(std::optional<int> kept) {
  for (const auto& [band, hold] : holds_) {
    if (band != kept && hold.holder == position_ && !asking(band_key(band))) {
      ask(band_key(band), hold_line(""), hold.revision);
    }
  }
}

void SerialClaims::take_hold(int band, const std::function<bool(std::string_view)>& present) {
  give_up_holds(band);
  if (asking(band_key(band))) return;
  const auto held = holds_.find(band);
  if (held == holds_.end()) {
    ask(band_key(band), hold_line(position_), 0);
  } else if (held->second.holder.empty() ||
             (held->second.holder != position_ && !present(held->second.holder))) {
    ask(band_key(band), hold_line(position_), held->second.revision);
  }
}

void SerialClaims::claim_ahead(int band) {
  if (reserve_ || asking(serial_key(band))) return;
  const auto held = claims_.find(band);
  const int last = held == claims_.end() ? 0 : held->second.claim.serial;
  const SerialClaim claim{std::max(last, highest_.value_or(0)) + 1, position_};
  ask(serial_key(band), claim_line(claim), held == claims_.end() ? 0 : held->second.revision);
}

void SerialClaims::work_out_highest(int band, const StationQsos& qsos) {
  if (changes_seen_ == qsos.changes()) return;
  highest_ = highest_serial(qsos, band);
  changes_seen_ = qsos.changes();
}

void SerialClaims::follow(int band_mhz, bool online, const StationQsos& qsos,
                          const std::function<bool(std::string_view)>& present) {
  const int band = serial_band(band_mhz);
  if (band_ != band) {
    if (band_ && online) give_up(*band_);
    reserve_.reset();  // without the server a claim cannot be given back: it stays unused
    band_ = band;
    changes_seen_.reset();
  }
  work_out_highest(band, qsos);
  if (!online) return;
  take_hold(band, present);
  claim_ahead(band);
}

void SerialClaims::leave(bool online) {
  if (band_ && online) {
    give_up(*band_);
    give_up_holds(std::nullopt);
  }
  reserve_.reset();
  band_.reset();
}

SerialChoice SerialClaims::offered(int band_mhz, int known_next) const {
  const int band = serial_band(band_mhz);
  std::optional<int> claimed_here;
  if (reserve_ && reserve_->band == band) claimed_here = reserve_->serial;
  std::optional<int> last_claimed;
  if (const auto held = claims_.find(band); held != claims_.end()) {
    last_claimed = held->second.claim.serial;
  }
  if (band == band_ && highest_) known_next = std::max(known_next, *highest_ + 1);
  return next_serial(claimed_here, last_claimed, known_next);
}

void SerialClaims::logged(const StationEntry& entry) {
  const auto sent = sent_serial(entry);
  if (!sent) return;
  if (reserve_ && reserve_->band == sent->band && reserve_->serial == sent->serial) {
    reserve_.reset();
  } else {
    to_mark_.insert(entry.id);
  }
}

void SerialClaims::mark_logged(const StationQsos& qsos, std::vector<std::string>& told) {
  if (to_mark_.empty()) return;
  for (const QsoId& id : to_mark_) {
    if (unclaimed_.insert(id).second) journal_.mark_unclaimed(id);
  }
  check(std::exchange(to_mark_, {}), qsos, told);
}

void SerialClaims::saw(const StationEntry& entry, const StationQsos& qsos,
                       std::vector<std::string>& told) {
  const auto sent = sent_serial(entry);
  if (!sent) return;
  // Sent elsewhere without a claim, the serial is no longer this position's to send.
  if (reserve_ && reserve_->band == sent->band && sent->serial == reserve_->serial) {
    reserve_.reset();
  }
  for (const QsoId& id : unclaimed_) {
    const StationEntry* marked = qsos.find(id);
    if (marked != nullptr && id != entry.id && sent_serial(*marked) == sent) {
      tell_clash(*marked, entry, told);
    }
  }
}

void SerialClaims::read_whole(const StationQsos& qsos, std::vector<std::string>& told) {
  if (reserve_) {
    const auto held = claims_.find(reserve_->band);
    if (held == claims_.end() || held->second.claim.serial < reserve_->serial) reserve_.reset();
  }
  check(unclaimed_, qsos, told);
}

void SerialClaims::check(const std::set<QsoId>& marked, const StationQsos& qsos,
                         std::vector<std::string>& told) {
  if (marked.empty()) return;
  std::map<SentSerial, const StationEntry*> by_serial;
  for (const QsoId& id : marked) {
    const StationEntry* entry = qsos.find(id);
    if (entry == nullptr) continue;
    if (const auto sent = sent_serial(*entry)) by_serial[*sent] = entry;
  }
  for (const auto& [id, other] : qsos.all()) {
    const auto sent = sent_serial(other);
    if (!sent) continue;
    const auto found = by_serial.find(*sent);
    if (found != by_serial.end() && found->second->id != id)
      tell_clash(*found->second, other, told);
  }
}

void SerialClaims::tell_clash(const StationEntry& marked, const StationEntry& other,
                              std::vector<std::string>& told) {
  const auto sent = sent_serial(marked);
  if (!sent || !clashes_told_.insert(marked.id).second) return;
  told.push_back(band_name(sent->band) + ": serial " + serial_text(sent->serial) + " sent by " +
                 other.origin + " too");
}

}  // namespace contest
