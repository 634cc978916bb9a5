#include "contest/station_log/station_log.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

#include "contest/exchange/exchange_export.hpp"
#include "contest/log/qso_dates.hpp"
#include "contest/station_log/lost_identities.hpp"
#include "contest/station_log/station_clock.hpp"
#include "contest/station_log/station_names.hpp"
#include "contest/station_log/station_order.hpp"
#include "platform/program_version.hpp"

namespace contest {
namespace {

using Kind = platform::StationEvent::Kind;

std::string call_of(const StationEntry& entry) {
  return std::string(view_qso(entry.bytes).call_sign);
}

constexpr std::string_view kPresenceVersion = "ZPOS1";
constexpr auto kPresenceEvery = std::chrono::seconds(10);
constexpr auto kPresenceLasts = std::chrono::seconds(30);
// Writes on their way to the server at once: enough to fill the link's
// round trips, few enough that a server gone costs little to send again.
constexpr size_t kMostOnTheWay = 64;

// The record as the log holds it once written.
QsoBytes as_logged(const QsoRecord& record) {
  return encode_qso(record);
}

}  // namespace

StationLog::StationLog(const platform::Files& files, platform::FileSystem& file_system,
                       platform::StationLink& link, std::string position)
    : link_(link),
      journal_(files, file_system),
      position_(std::move(position)),
      contest_day_(contest_day(files, file_system)),
      claims_(link_, journal_, position_) {}

std::optional<std::chrono::year_month_day> contest_first_date(const platform::Files& files,
                                                              platform::FileSystem& file_system) {
  return read_date(load_export_answers(files, file_system).date);
}

std::chrono::sys_days contest_day(const platform::Files& files, platform::FileSystem& file_system) {
  const auto date = contest_first_date(files, file_system);
  return date ? std::chrono::sys_days(*date) : std::chrono::sys_days{};
}

StationQsos station_qsos_of(const JournalContents& contents, std::chrono::sys_days contest_day) {
  StationQsos qsos(contest_day);
  for (const auto& [id, value] : contents.received) qsos.take(value.entry);
  for (const OutboxWrite& write : contents.written) qsos.take(write.entry);
  return qsos;
}

bool StationLog::open() {
  auto contents = journal_.open();
  if (!contents) return false;
  qsos_ = station_qsos_of(*contents, contest_day_);
  claims_.open(*contents);
  bucket_ = {contents->received.begin(), contents->received.end()};
  for (const OutboxWrite& write : contents->written) {
    if (write.entry.origin == position_) {
      last_sequence_ = std::max(last_sequence_, write.entry.sequence);
    }
  }
  for (const OutboxWrite& write : contents->unacknowledged) {
    outbox_.push_back({write.number, write.entry, 0, write.seen_revision});
  }
  last_number_ = contents->last_number;
  last_sequence_ = std::max(last_sequence_, qsos_.last_sequence(position_));
  epoch_ = contents->epoch;
  numbering_ = !epoch_.empty();
  return true;
}

uint64_t StationLog::sequence_to_give() const {
  return numbering_ ? last_sequence_ + 1 : 0;
}

void StationLog::number_unnumbered() {
  numbering_ = true;
  for (const auto& [id, held] : bucket_) {
    if (held.entry.origin == position_) {
      last_sequence_ = std::max(last_sequence_, held.entry.sequence);
    }
  }
  std::map<QsoId, uint64_t> numbers;
  for (Pending& pending : outbox_) {
    if (pending.entry.origin != position_ || pending.entry.sequence != 0) continue;
    auto [number, added] = numbers.try_emplace(pending.entry.id, 0);
    if (added) {
      // One the bucket holds keeps its number there.
      const auto held = bucket_.find(pending.entry.id);
      number->second = held != bucket_.end() && held->second.entry.origin == position_
                           ? held->second.entry.sequence
                           : ++last_sequence_;
      qsos_.number(pending.entry.id, number->second);
    }
    pending.entry.sequence = number->second;
    // Journaled again under its number, so that a restart sends that one.
    if (journal_.write_change({last_number_ + 1, pending.entry, pending.seen})) {
      journal_.withdraw(pending.number);
      pending.number = ++last_number_;
    }
  }
}

bool StationLog::match_log(IdentifiedLog& log) {
  bool changed = give_back_lost_identities(log, qsos_, position_);
  std::set<QsoId> in_log = ids_in_log(log);
  // The station's value of each QSO of the log (from the end, as a delete
  // moves the later ones), or the QSO sent, numbered in the log's order.
  std::vector<std::pair<QsoIdentity, QsoRecord>> unknown;
  for (int32_t i = log.log_count() - 1; i >= 0; --i) {
    const QsoIdentity* identity = log.identity(i);
    const auto record = log.read_qso(i);
    if (identity == nullptr || !record) continue;
    const StationEntry* held = qsos_.find(identity->id);
    if (held == nullptr) {
      unknown.emplace_back(*identity, *record);
    } else if (held->deleted) {
      changed |= log.delete_qso(i);
    } else if (held->bytes != as_logged(*record)) {
      changed |= log.write_qso(i, decode_qso(held->bytes));
    }
  }
  std::ranges::reverse(unknown);
  for (const auto& [identity, record] : unknown) {
    const StationEntry entry = new_station_entry(identity, record, position_, sequence_to_give());
    if (journal_.write_change({++last_number_, entry, 0})) {
      last_sequence_ = std::max(last_sequence_, entry.sequence);
      qsos_.take(entry);
      outbox_.push_back({last_number_, entry});
    }
  }
  // This position's QSOs that the log lacks, in the order they were logged.
  std::vector<const StationEntry*> missing = qsos_.of_origin(position_);
  std::erase_if(missing, [&](const StationEntry* e) { return in_log.contains(e->id); });
  std::ranges::sort(missing, {}, &StationEntry::sequence);
  for (const StationEntry* entry : missing) {
    changed |= log.append_identified(decode_qso(entry->bytes),
                                     {entry->id, stored_moment(*entry), entry->frequency_hz});
  }
  send_next();
  return changed;
}

std::optional<StationEntry> StationLog::entry_of_change(const LogChange& change) {
  if (!change.identity) return std::nullopt;
  const QsoId& id = change.identity->id;
  const StationEntry* held = qsos_.find(id);
  switch (change.kind) {
    case LogChange::Kind::loaded:
      return std::nullopt;
    case LogChange::Kind::stored:
    case LogChange::Kind::inserted:
      // A QSO the station already holds is the station's, being made here.
      if (held != nullptr || !change.after) return std::nullopt;
      return new_station_entry(*change.identity, *change.after, position_, sequence_to_give());
    case LogChange::Kind::corrected:
      if (!change.after) return std::nullopt;
      if (held == nullptr) {
        return new_station_entry(*change.identity, *change.after, position_, sequence_to_give());
      }
      if (!held->deleted && held->bytes == as_logged(*change.after)) return std::nullopt;
      return edited(*held, *change.after, position_);
    case LogChange::Kind::deleted:
      if (held == nullptr || held->deleted) return std::nullopt;
      return deleted(*held, position_);
  }
  return std::nullopt;
}

JournalAnswer StationLog::before_change(const LogChange& change) {
  journaled_ = entry_of_change(change);
  if (!journaled_) return JournalAnswer::passed;
  journaled_seen_ = revision_of(journaled_->id);
  if (!journal_.write_change({last_number_ + 1, *journaled_, journaled_seen_})) {
    journaled_.reset();
    return JournalAnswer::refused;
  }
  journaled_number_ = ++last_number_;
  if (journaled_->origin == position_ && journaled_->edits == 0) {
    last_sequence_ = std::max(last_sequence_, journaled_->sequence);
  }
  return JournalAnswer::kept;
}

void StationLog::change_failed(const LogChange&) {
  if (!journaled_) return;
  journal_.withdraw(journaled_number_);
  journaled_.reset();
}

void StationLog::log_changed(const LogChange&) {
  if (!journaled_) return;
  const StationEntry entry = *std::exchange(journaled_, std::nullopt);
  qsos_.take(entry);
  if (entry.origin == position_ && entry.edits == 0) claims_.logged(entry);
  outbox_.push_back({journaled_number_, entry, 0, journaled_seen_});
  // Answers already in first, so that the window is not held by writes done.
  drain();
  send_next();
}

bool StationLog::change_others_qso(const QsoId& id, const std::optional<QsoRecord>& record) {
  const StationEntry* held = qsos_.find(id);
  if (held == nullptr) return false;
  const QsoIdentity identity{id, stored_moment(*held), held->frequency_hz};
  const LogChange change = record ? LogChange::corrected(-1, std::nullopt, *record, identity)
                                  : LogChange::deleted(-1, std::nullopt, identity);
  if (before_change(change) == JournalAnswer::refused) return false;
  log_changed(change);
  return true;
}

uint64_t StationLog::revision_of(const QsoId& id) const {
  const auto found = bucket_.find(id);
  return found == bucket_.end() ? 0 : found->second.revision;
}

void StationLog::landed(uint64_t number, const QsoId& id, uint64_t revision) {
  if (number != 0) journal_.acknowledge(number, revision);
  // This position's later changes of the QSO were made on top of that value.
  for (Pending& pending : outbox_) {
    if (pending.entry.id == id) pending.seen = std::max(pending.seen, revision);
  }
}

void StationLog::write_back(const StationEntry& entry) {
  const bool waiting_here = std::ranges::any_of(
      outbox_, [&](const Pending& pending) { return pending.entry.id == entry.id; });
  if (!waiting_here) copies_.push_back({0, entry});
}

void StationLog::send_next() {
  if (!online() || held_back_ || !admitted_) return;
  std::set<QsoId> on_the_way;
  for (const auto& [tag, id] : flying_) on_the_way.insert(id);
  for (std::deque<Pending>* from : {&outbox_, &copies_}) {
    for (auto next = from->begin(); next != from->end() && flying_.size() < kMostOnTheWay;) {
      // One write of a QSO at a time, in the order made.
      if (next->tag != 0 || !on_the_way.insert(next->entry.id).second) {
        ++next;
        continue;
      }
      const auto held = bucket_.find(next->entry.id);
      if (held != bucket_.end() && held->second.entry == next->entry) {
        // The bucket holds it already: an earlier write landed.
        landed(next->number, next->entry.id, held->second.revision);
        on_the_way.erase(next->entry.id);
        next = from->erase(next);
        continue;
      }
      // A change here goes on the revision it was made on, so that one made
      // elsewhere since is found; a value written back on the bucket's own.
      uint64_t revision = 0;
      if (held != bucket_.end()) revision = next->number != 0 ? next->seen : held->second.revision;
      next->tag = next_tag_++;
      flying_[next->tag] = next->entry.id;
      link_.write({next->tag, qso_key(next->entry.id), value_line(next->entry), revision});
      ++next;
    }
  }
}

void StationLog::ground_all() {
  flying_.clear();
  for (std::deque<Pending>* from : {&outbox_, &copies_}) {
    for (Pending& pending : *from) pending.tag = 0;
  }
}

bool StationLog::take(const StationEntry& entry, StationNews& news) {
  const auto live_record = [](const StationEntry* e) {
    return e != nullptr && !e->deleted ? std::optional(decode_qso(e->bytes)) : std::nullopt;
  };
  std::optional<QsoRecord> before = live_record(qsos_.find(entry.id));
  if (!qsos_.take(entry)) return false;
  news.changed = true;
  claims_.saw(entry, qsos_, news.told);
  if (entry.origin == position_) {
    // A folder rebuilt from the station numbers on after its QSOs there.
    last_sequence_ = std::max(last_sequence_, entry.sequence);
    news.own.push_back({entry.id, live_record(&entry)});
  } else {
    news.others.push_back({std::move(before), live_record(&entry)});
  }
  return true;
}

void StationLog::announce(uint16_t band_mhz, std::optional<int64_t> frequency_hz,
                          std::chrono::sys_seconds now) {
  if (!online() || (announced_ && now - *announced_ < kPresenceEvery)) return;
  announced_ = now;
  link_.put(position_key(position_), std::string(kPresenceVersion) + " " +
                                         std::to_string(band_mhz) + " " +
                                         std::to_string(now.time_since_epoch().count()) + " " +
                                         std::to_string(frequency_hz.value_or(0)) + " " +
                                         std::string(platform::kProgramVersion));
}

void StationLog::follow_band(uint16_t band_mhz, std::chrono::sys_seconds now) {
  claims_.follow(band_mhz, online() && admitted_, qsos_,
                 [&](std::string_view name) { return is_present(name, now); });
}

void StationLog::leave_band() {
  drain();  // a claim answered by now is given back too
  claims_.leave(online() && admitted_);
}

bool StationLog::is_present(std::string_view name, std::chrono::sys_seconds now) const {
  const auto found = present_.find(name);
  return found != present_.end() && now - found->second.at <= kPresenceLasts;
}

void StationLog::take_presence(const std::string& name, std::string_view value, StationNews& news) {
  std::vector<std::string_view> fields;
  for (size_t at = 0; at <= value.size();) {
    const size_t blank = std::min(value.find(' ', at), value.size());
    fields.push_back(value.substr(at, blank - at));
    at = blank + 1;
  }
  if (fields.size() != 5 || fields[0] != kPresenceVersion) return;
  Presence presence;
  int64_t seconds = 0;
  std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), presence.band_mhz);
  std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), seconds);
  presence.at = std::chrono::sys_seconds(std::chrono::seconds(seconds));
  presence.version = fields[4];
  // A position not yet joined tells why it does not join instead.
  if (admitted_ && name != position_ && presence.version != platform::kProgramVersion &&
      versions_told_.insert(name).second) {
    news.told.emplace_back(OtherVersion{name, presence.version});
  }
  present_[name] = presence;
}

void StationLog::admit(std::chrono::sys_seconds now, StationNews& news) {
  if (admitted_ || !online()) return;
  for (const auto& [name, presence] : present_) {
    if (name == position_ || now - presence.at > kPresenceLasts ||
        presence.version == platform::kProgramVersion) {
      continue;
    }
    if (!std::exchange(refusal_told_, true)) {
      news.told.emplace_back(JoinRefused{name, presence.version});
    }
    return;
  }
  admitted_ = true;
  // Joined: the log matched to the station as after a connect, and what
  // waited sent.
  caught_up();
  news.caught_up = true;
  send_next();
}

StationPanel StationLog::panel(std::chrono::sys_seconds now) const {
  StationPanel panel;
  panel.waiting = outbox_.size();
  if (!online()) return panel;
  if (!admitted_) {
    panel.state = StationPanel::State::refused;
    return panel;
  }
  panel.state = StationPanel::State::joined;
  for (const auto& [name, presence] : present_) {
    if (is_present(name, now)) panel.present.emplace_back(name, presence.band_mhz);
  }
  return panel;
}

void StationLog::take_value(const platform::StationEvent& event, StationNews& news) {
  if (event.key.starts_with(kPositionKeyPrefix)) {
    take_presence(event.key.substr(kPositionKeyPrefix.size()), event.value, news);
    return;
  }
  if (claims_.take_value(event)) return;
  if (event.key == kEpochKey) {
    if (!epoch_.empty() && epoch_ != event.value) {
      news.told.emplace_back(NewServer{});
    }
    if (epoch_ != event.value) journal_.see_epoch(event.value);
    epoch_ = event.value;
    epoch_seen_ = true;
    return;
  }
  const auto id = id_of_key(event.key);
  if (!id) return;
  const auto entry = read_value_line(*id, event.value);
  if (!entry) return;
  in_bucket_.insert(*id);
  auto& held_in_bucket = bucket_[*id];
  if (held_in_bucket.revision != event.revision || held_in_bucket.entry != *entry) {
    held_in_bucket = {event.revision, *entry};
    journal_.receive(held_in_bucket);
  }
  const StationEntry* held = qsos_.find(*id);
  if (held != nullptr && *held != *entry && prevails(*held, *entry)) {
    write_back(*held);
  } else {
    take(*entry, news);
  }
}

void StationLog::caught_up() {
  caught_up_ = true;
  if (!numbering_) number_unnumbered();
  if (!admitted_) return;
  claims_.read_whole(qsos_, news_.told);
  // What the bucket no longer holds is lost from it (a server wiped, or one
  // restored from an older store), and is written back.
  std::erase_if(bucket_, [this](const auto& held) { return !in_bucket_.contains(held.first); });
  for (const auto& [id, entry] : qsos_.all()) {
    if (!in_bucket_.contains(id)) write_back(entry);
  }
  if (!epoch_seen_) {
    const QsoId random = new_qso_id();
    link_.write({0, std::string(kEpochKey), hex_text(random), 0});
  }
}

void StationLog::answered(const platform::StationEvent& event, StationNews& news) {
  if (claims_.answered(event)) return;
  if (flying_.erase(event.tag) == 0) return;
  for (std::deque<Pending>* from : {&outbox_, &copies_}) {
    const auto sent = std::ranges::find(*from, event.tag, &Pending::tag);
    if (sent != from->end()) {
      settle_answer(event, *from, sent, news);
      return;
    }
  }
}

void StationLog::settle_answer(const platform::StationEvent& event, std::deque<Pending>& from,
                               std::deque<Pending>::iterator sent, StationNews& news) {
  sent->tag = 0;
  if (event.kind == Kind::failed) {
    held_back_ = true;
    return;
  }
  const StationEntry mine = sent->entry;
  const uint64_t number = sent->number;
  if (event.kind == Kind::written) {
    bucket_[mine.id] = {event.revision, mine};
    landed(number, mine.id, event.revision);
    from.erase(sent);
    return;
  }
  // Refused: the bucket holds another value; read it, and decide again.
  const auto theirs = read_value_line(mine.id, event.value);
  if (!theirs) {
    from.erase(sent);
    return;
  }
  bucket_[mine.id] = {event.revision, *theirs};
  journal_.receive(bucket_[mine.id]);
  if (number == 0 || mine.edits == 0) {
    // A value written back, or an add found there: kept only when it prevails.
    if (!prevails(mine, *theirs)) {
      landed(number, mine.id, event.revision);
      from.erase(sent);
      take(*theirs, news);
    }
    return;
  }
  const auto on_top = laid_on_top(mine, *theirs);
  if (!on_top) {
    news.told.emplace_back(DeletedThere{call_of(mine), theirs->editor});
    landed(number, mine.id, event.revision);
    from.erase(sent);
    take(*theirs, news);
    return;
  }
  news.told.emplace_back(CorrectedThere{call_of(mine), theirs->editor});
  sent->entry = *on_top;
  sent->seen = event.revision;
  qsos_.take(*on_top);
}

LogUpdate StationLog::update_log(IdentifiedLog& log, const StationNews& news) {
  LogUpdate update;
  if (!admitted_) return update;
  for (const OwnChange& change : news.own) {
    for (int32_t i = 0; i < log.log_count(); ++i) {
      const QsoIdentity* identity = log.identity(i);
      if (identity == nullptr || identity->id != change.id) continue;
      const QsoIdentity kept = *identity;
      const auto before = log.read_qso(i);
      if (!change.record) {
        if (log.delete_qso(i)) update.changes.push_back(LogChange::deleted(i, before, kept));
      } else if (before && as_logged(*before) != as_logged(*change.record) &&
                 log.write_qso(i, *change.record)) {
        update.changes.push_back(LogChange::corrected(i, before, *change.record, kept));
      }
      break;
    }
  }
  if (news.caught_up) update.matched = match_log(log);
  return update;
}

void StationLog::drain() {
  for (const platform::StationEvent& event : link_.take_events()) {
    switch (event.kind) {
      case Kind::connected:
        online_ = true;
        caught_up_ = false;
        epoch_seen_ = false;
        in_bucket_.clear();
        ground_all();
        claims_.grounded(true);
        break;
      case Kind::lost:
        online_ = false;
        ground_all();
        claims_.grounded(false);
        break;
      case Kind::value:
        take_value(event, news_);
        break;
      case Kind::caught_up:
        caught_up();
        news_.caught_up = true;
        break;
      case Kind::written:
      case Kind::refused:
      case Kind::failed:
        answered(event, news_);
        break;
      case Kind::clock:
        if (const auto off = clock_off(event.clock); off && !clock_told_) {
          news_.told.emplace_back(ClockOff{*off});
          clock_told_ = true;
        }
        break;
    }
  }
}

StationNews StationLog::poll() {
  held_back_ = false;
  drain();
  send_next();
  claims_.mark_logged(qsos_, news_.told);
  return std::exchange(news_, {});
}

}  // namespace contest
