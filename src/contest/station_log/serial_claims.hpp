#pragma once

// This position's serials and band holds on the station's bucket.
//
// A hold: the position on a band takes band.<MHz> when it is absent
// (create-if-absent), free, or held by a position not present for 30 s
// (compare-and-set on the revision seen); it gives it up (set free by
// compare-and-set) once it is on another band, also after a restart, or
// when the editor is left.
//
// A serial: on the band it is on, the position claims its next serial ahead
// by compare-and-set on serial.<MHz>: the higher of the last claim and the
// station's highest sent there, plus one. A claim refused reads the one held
// and claims after it. The serial offered is the one claimed, at once; until
// the claim is answered, the next after what is known. Leaving the band, a
// claim not taken is given back while no other has been made after it.
//
// A QSO stored with a serial that is not its claim (taken without the
// server, before the claim was answered, or typed) is marked unclaimed in
// QTHREC.NET; a marked QSO whose serial another QSO of the station on the
// band also sent is told once a run. The log's own bytes never change.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contest/station_log/station_journal.hpp"
#include "contest/station_log/station_qsos.hpp"
#include "contest/station_log/station_serials.hpp"
#include "platform/station_link.hpp"

namespace contest {

class SerialClaims {
 public:
  SerialClaims(platform::StationLink& link, StationJournal& journal, std::string position)
      : link_(link), journal_(journal), position_(std::move(position)) {}

  void open(const JournalContents& contents) { unclaimed_ = contents.unclaimed; }

  // A value of band.<MHz> or serial.<MHz> taken; false for another key.
  bool take_value(const platform::StationEvent& event);
  // An answer to one of its writes taken; false for another's.
  bool answered(const platform::StationEvent& event);
  // Connected or lost: no write of its is on the way any more, and on a
  // connect the bucket's holds and claims are read afresh.
  void grounded(bool connected);

  // The band of the new QSO on the form. With the server (`online`), holds
  // are taken and given up and the next serial is claimed; `present` says
  // whether a position was present in the last 30 s.
  void follow(int band_mhz, bool online, const StationQsos& qsos,
              const std::function<bool(std::string_view)>& present);
  // No band followed any more (the editor left): with the server, the
  // claim not used is given back and the holds are given up.
  void leave(bool online);
  // The serial offered on the band, known_next being the next after the
  // QSOs the editor knows.
  SerialChoice offered(int band_mhz, int known_next) const;

  // A QSO of this position just logged: its serial is its claim's, or it is
  // to be marked; nothing more on the store's way.
  void logged(const StationEntry& entry);
  // The QSOs logged since with a serial not claimed marked, and checked
  // against the station's QSOs.
  void mark_logged(const StationQsos& qsos, std::vector<std::string>& told);
  // A QSO's value changed: a claim it took is dropped, and a marked serial
  // it shares is told.
  void saw(const StationEntry& entry, const StationQsos& qsos, std::vector<std::string>& told);
  // The bucket read whole after a connect: a claim it no longer holds (a
  // server wiped or restored) is this position's no more, and every marked
  // serial is checked against the station's QSOs.
  void read_whole(const StationQsos& qsos, std::vector<std::string>& told);

 private:
  struct Claim {
    SerialClaim claim;
    uint64_t revision = 0;
  };
  struct Hold {
    std::string holder;  // empty: free
    uint64_t revision = 0;
  };
  struct Reserve {
    int band = 0;
    int serial = 0;
    uint64_t revision = 0;
  };

  void ask(const std::string& key, const std::string& value, uint64_t revision);
  bool asking(const std::string& key) const;
  void give_up(int band);
  // Every hold of this position's but the one kept.
  void give_up_holds(std::optional<int> kept);
  void take_hold(int band, const std::function<bool(std::string_view)>& present);
  void claim_ahead(int band);
  void work_out_highest(int band, const StationQsos& qsos);
  void take_claim(int band, const SerialClaim& claim, uint64_t revision);
  // Each of the marked QSOs whose serial another QSO of the station sent, told.
  void check(const std::set<QsoId>& marked, const StationQsos& qsos,
             std::vector<std::string>& told);
  void tell_clash(const StationEntry& marked, const StationEntry& other,
                  std::vector<std::string>& told);

  platform::StationLink& link_;
  StationJournal& journal_;
  std::string position_;
  std::map<int, Claim> claims_;  // serial.<MHz> as the bucket holds them
  std::map<int, Hold> holds_;    // band.<MHz> as the bucket holds them
  std::optional<Reserve> reserve_;
  std::optional<int> band_;
  // The station's highest serial sent on band_, as of the QSOs' changes_seen_.
  std::optional<int> highest_;
  std::optional<uint64_t> changes_seen_;
  struct Asked {
    std::string key;
    std::string value;
  };
  std::map<uint64_t, Asked> asked_;  // on the way, by tag
  uint64_t next_tag_ = 1;
  std::set<QsoId> unclaimed_;
  std::set<QsoId> to_mark_;
  std::set<QsoId> clashes_told_;
};

}  // namespace contest
