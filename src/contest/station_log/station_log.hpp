#pragma once

// The station log: this position's share of the station's one contest log.
// It hears each change of the local log twice: before it is made (as the
// log's journal, it syncs the change into the outbox of QTHREC.NET) and
// after (as a listener, it sends it). It takes the bucket's values from the
// link into its replica, and hands back the changes that the station made to
// this position's own QSOs, for the log to make in the same way as a local
// correction.
//
// Writes are safe to repeat: an add is a create-if-absent, an edit or a
// delete a compare-and-set on the revision last seen. On every connect the
// whole bucket is read; whatever this position holds that the bucket lacks,
// or holds in a value that prevails over the bucket's, is written back, so
// that a server lost, wiped or restored from an older store is whole again
// from any one position.

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contest/log/identified_log.hpp"
#include "contest/log/log_change.hpp"
#include "contest/log/log_journal.hpp"
#include "contest/station_log/serial_claims.hpp"
#include "contest/station_log/station_journal.hpp"
#include "contest/station_log/station_qsos.hpp"
#include "platform/station_link.hpp"

namespace contest {

// A change the station made to one of this position's QSOs, for the local log.
struct OwnChange {
  QsoId id{};
  std::optional<QsoRecord> record;  // nothing: deleted
};

// Another position's QSO as it was and as it is now; nothing where it is not live.
struct OthersChange {
  std::optional<QsoRecord> before;
  std::optional<QsoRecord> after;
};

// What came from the station since the last look.
struct StationNews {
  bool changed = false;              // the station's QSOs changed
  bool caught_up = false;            // the bucket was read whole after a connect
  std::vector<OwnChange> own;        // to be made in the local log
  std::vector<OthersChange> others;  // for the partial-call check
  std::vector<std::string> told;     // lines for the operator, short for the editor's header
};

// What the station's news made of the local log: each correction and delete
// of one of this position's QSOs, for the log's listeners to hear as they
// hear a local one; and whether the log was matched to the station again as
// a whole (once the bucket was read whole), for them to read it afresh.
struct LogUpdate {
  std::vector<LogChange> changes;
  bool matched = false;
};

// The station's QSOs as QTHREC.NET holds them: each value received, and over
// it each change of this position's that prevails.
StationQsos station_qsos_of(const JournalContents& contents, std::chrono::sys_days contest_day);

// The contest's first day as ZEPRAN.EXP remembers it, which names the
// station's bucket and dates the QSOs stored without a moment; nothing
// without one.
std::optional<std::chrono::year_month_day> contest_first_date(const platform::Files& files,
                                                              platform::FileSystem& file_system);
std::chrono::sys_days contest_day(const platform::Files& files, platform::FileSystem& file_system);

class StationLog : public LogJournal, public LogListener {
 public:
  StationLog(const platform::Files& files, platform::FileSystem& file_system,
             platform::StationLink& link, std::string position);

  // Reads QTHREC.NET, or makes it; false when it can be neither.
  bool open();
  const std::string& position() const { return position_; }

  // The open log matched to the station: a QSO whose identity the side file
  // lost takes the one the outbox knows it by; this position's QSOs that the
  // station changed or holds and the log lacks (an empty folder, a crash
  // between the outbox and the log) are made in the log; the log's QSOs the
  // station does not know are sent.
  // True when the log changed.
  bool match_log(IdentifiedLog& log);

  JournalAnswer before_change(const LogChange& change) override;
  void change_failed(const LogChange& change) override;
  void log_changed(const LogChange& change) override;

  // Another position's QSO corrected (or, with no record, deleted) from
  // here; false when the outbox could not take it.
  [[nodiscard]] bool change_others_qso(const QsoId& id, const std::optional<QsoRecord>& record);

  // Takes the link's events and sends what is due; never waits.
  StationNews poll();

  // From now on this position joins the station only once no other position
  // present runs another program version (`admit`); until then it sends
  // nothing and changes nothing in the log, and its changes wait in the
  // outbox. Without this call it joins at once.
  void join_when_versions_agree() { admitted_ = false; }
  // After a look: joins when the versions agree, else tells once why not.
  // A position that has joined stays joined.
  void admit(std::chrono::sys_seconds now, StationNews& news);
  bool refused() const { return online() && !admitted_; }
  // Makes the station's changes of this position's QSOs in the open log, as
  // corrections and deletes, and matches the whole log again once the
  // bucket was read whole.
  LogUpdate update_log(IdentifiedLog& log, const StationNews& news);

  const StationQsos& qsos() const { return qsos_; }
  bool online() const { return online_ && caught_up_; }
  // The changes of this position not yet acknowledged by the server.
  size_t waiting() const { return outbox_.size(); }
  // Nothing waiting, nothing being written back.
  bool settled() const { return online() && outbox_.empty() && copies_.empty() && flying_.empty(); }
  // The changes of this position journaled so far, since its folder began.
  uint64_t changes_made() const { return last_number_; }
  // The bucket's epoch, as last seen.
  const std::string& epoch() const { return epoch_; }

  // This position's presence in the bucket (band, rig frequency, program
  // version), put every 10 s at most.
  void announce(uint16_t band_mhz, std::optional<int64_t> frequency_hz,
                std::chrono::sys_seconds now);
  // The band of the new QSO on the form: its hold and its serial's claim
  // (serial_claims.hpp) follow it.
  void follow_band(uint16_t band_mhz, std::chrono::sys_seconds now);
  // No new QSO on a form any more: the band's hold and the claim not used given back.
  void leave_band();
  // The serial offered on the band, known_next being the next after the QSOs the editor knows.
  SerialChoice serial_for(uint16_t band_mhz, int known_next) const {
    return claims_.offered(band_mhz, known_next);
  }

  // "Station: A 144 B 432 · 3 waiting" in code page 437: the positions
  // present in the last 30 s and their bands, and what the server has not
  // acknowledged yet; "Station: no server" while it cannot be reached.
  std::string panel_row(std::chrono::sys_seconds now) const;

 private:
  struct Pending {
    uint64_t number = 0;  // in the outbox; 0 for a value written back
    StationEntry entry;
    uint64_t tag = 0;   // of its write on the way; 0 while none is
    uint64_t seen = 0;  // the revision the change was made on
  };

  std::optional<StationEntry> entry_of_change(const LogChange& change);
  // The next of this position's sequence numbers; 0, to be given later, while
  // the folder has never read the bucket (a replacement would reuse them).
  uint64_t sequence_to_give() const;
  // At the first read of the whole bucket: the QSOs logged before it numbered.
  void number_unnumbered();
  void queue(uint64_t number, const StationEntry& entry);
  // Change `number` (0: a value written back) is in the bucket at `revision`.
  void landed(uint64_t number, const QsoId& id, uint64_t revision);
  void write_back(const StationEntry& entry);
  void send_next();
  void ground_all();
  // The link's events so far taken into the news.
  void drain();
  void take_value(const platform::StationEvent& event, StationNews& news);
  void caught_up();
  void answered(const platform::StationEvent& event, StationNews& news);
  void settle_answer(const platform::StationEvent& event, std::deque<Pending>& from,
                     std::deque<Pending>::iterator sent, StationNews& news);
  bool take(const StationEntry& entry, StationNews& news);
  uint64_t revision_of(const QsoId& id) const;

  platform::StationLink& link_;
  StationJournal journal_;
  std::string position_;
  std::chrono::sys_days contest_day_;
  SerialClaims claims_;
  StationQsos qsos_;
  std::map<QsoId, ReceivedValue> bucket_;  // the latest value the bucket gave of each
  struct Presence {
    uint16_t band_mhz = 0;
    std::chrono::sys_seconds at{};
    std::string version;
  };
  void take_presence(const std::string& name, std::string_view value, StationNews& news);
  bool is_present(std::string_view name, std::chrono::sys_seconds now) const;

  std::map<std::string, Presence, std::less<>> present_;
  std::optional<std::chrono::sys_seconds> announced_;
  std::set<std::string> versions_told_;
  bool clock_told_ = false;
  bool admitted_ = true;
  bool refusal_told_ = false;
  std::deque<Pending> outbox_;        // unacknowledged, in order
  std::deque<Pending> copies_;        // values written back
  std::map<uint64_t, QsoId> flying_;  // the writes on the way, by tag, at most one a QSO
  uint64_t next_tag_ = 1;
  uint64_t last_number_ = 0;
  uint64_t last_sequence_ = 0;
  std::optional<StationEntry> journaled_;  // the change told before it is made
  uint64_t journaled_number_ = 0;
  uint64_t journaled_seen_ = 0;
  std::set<QsoId> in_bucket_;  // the QSOs the bucket gave since the connect
  std::string epoch_;
  bool online_ = false;
  bool caught_up_ = false;
  bool epoch_seen_ = false;
  bool numbering_ = false;  // the bucket was read whole once: this position's numbers are known
  bool held_back_ = false;  // a write failed: the next try at the next look
  StationNews news_;        // since the last look
};

}  // namespace contest
