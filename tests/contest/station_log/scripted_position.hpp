#pragma once

// One position of a station on a scripted bucket, as the station log's tests
// drive it: its log folder, its log and its station log, each change told to
// the station log as the editor tells it; and positions on one bucket.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contest/editor/station_texts.hpp"
#include "contest/log/identified_log.hpp"
#include "contest/station_log/lost_identities.hpp"
#include "contest/station_log/station_log.hpp"
#include "contest/station_log/station_names.hpp"
#include "platform/scripted/scripted_devices.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "platform/scripted/scripted_station_link.hpp"
#include "support/file_bytes.hpp"
#include "support/fresh_directory.hpp"

namespace contest {

// One position: its log folder, its log and its station log on the bucket,
// or on a link of the test's (a real server's).
class ScriptedPosition {
 public:
  using LinkMaker = std::function<std::unique_ptr<platform::StationLink>()>;

  ScriptedPosition(platform::ScriptedBucket& bucket, std::string name, std::filesystem::path folder)
      : ScriptedPosition(
            [&bucket] { return std::make_unique<platform::ScriptedStationLink>(bucket); },
            std::move(name), std::move(folder)) {}
  ScriptedPosition(LinkMaker make_link, std::string name, std::filesystem::path folder)
      : folder_(std::move(folder)), name_(std::move(name)), make_link_(std::move(make_link)) {
    clock_.set(std::chrono::sys_days(std::chrono::year(2026) / 9 / 5) + std::chrono::hours(10));
    start();
  }

  // The program started again on the same folder.
  void start() {
    restart(true);
    ASSERT_TRUE(station_->open());
    log_->open_log();
    log_->set_journal(station_.get());
    station_->match_log(*log_);
  }
  // Started again with no station joined: the log alone.
  void start_without_station() {
    restart(false);
    log_->open_log();
  }

  void store(const QsoRecord& r) {
    clock_.set(clock_.now() + std::chrono::seconds(30));
    ASSERT_TRUE(log_->append_qso(r));
    station_->log_changed(
        LogChange::stored(log_->log_count() - 1, r, *log_->identity(log_->log_count() - 1)));
  }
  void correct(int32_t i, const QsoRecord& r) {
    const auto before = log_->read_qso(i);
    ASSERT_TRUE(log_->write_qso(i, r));
    if (station_) station_->log_changed(LogChange::corrected(i, before, r, *log_->identity(i)));
  }
  void remove(int32_t i) {
    const auto before = log_->read_qso(i);
    const QsoIdentity identity = *log_->identity(i);
    ASSERT_TRUE(log_->delete_qso(i));
    station_->log_changed(LogChange::deleted(i, before, identity));
  }

  // One look at the station, its changes of this position's QSOs made.
  StationNews look() {
    StationNews news = station_->poll();
    station_->admit(clock_.now(), news);
    station_->update_log(*log_, news);
    return news;
  }

  // The editor's look with a new QSO on the band on its form: the position
  // present there, following it.
  void be_on(uint16_t band_mhz) {
    station_->announce(band_mhz, std::nullopt, clock_.now());
    station_->follow_band(band_mhz, clock_.now());
  }

  std::vector<std::string> calls() const {
    std::vector<std::string> calls;
    for (int32_t i = 0; i < log_->log_count(); ++i) calls.push_back(log_->read_qso(i)->call_sign);
    return calls;
  }
  // The station's QSOs as this position holds them, in station order.
  std::vector<std::string> station_calls() const {
    std::vector<std::string> calls;
    for (const StationEntry* e : station_->qsos().in_order()) {
      calls.push_back(e->origin + ":" + std::string(view_qso(e->bytes).call_sign));
    }
    return calls;
  }
  std::string log_bytes() const { return testing_support::file_bytes(folder_ / "QTHREC.REC"); }

  StationLog& station() { return *station_; }
  IdentifiedLog& log() { return *log_; }
  platform::StationLink& link() { return *link_; }
  platform::ScriptedFileSystem& disk() { return *disk_; }
  platform::ScriptedWallClock& clock() { return clock_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void restart(bool with_station) {
    station_.reset();
    log_.reset();
    link_.reset();
    disk_ = std::make_unique<platform::ScriptedFileSystem>();
    files_ = std::make_unique<platform::Files>(*disk_, folder_);
    log_ = std::make_unique<IdentifiedLog>(*files_, *disk_, clock_);
    log_->set_lost_identities(lost_identities_of_station_folder(*files_, *disk_));
    if (!with_station) return;
    link_ = make_link_();
    station_ = std::make_unique<StationLog>(*files_, *disk_, *link_, name_);
  }

  std::filesystem::path folder_;
  std::string name_;
  LinkMaker make_link_;
  // Made again at each start, without the faults of the run before.
  std::unique_ptr<platform::ScriptedFileSystem> disk_;
  std::unique_ptr<platform::Files> files_;
  platform::ScriptedWallClock clock_;
  std::unique_ptr<platform::StationLink> link_;
  std::unique_ptr<IdentifiedLog> log_;
  std::unique_ptr<StationLog> station_;
};

// Positions on one scripted bucket, each in a temporary folder of its own.
class ScriptedStation : public testing::Test {
 protected:
  ScriptedPosition& position(std::string name) {
    folders_.push_back(std::make_unique<testing_support::TemporaryFolder>("zepran-station-"));
    positions_.push_back(
        std::make_unique<ScriptedPosition>(bucket_, name, folders_.back()->path()));
    return *positions_.back();
  }
  // Every position looks until none has anything more to say; in English.
  std::vector<std::string> settle() {
    std::vector<std::string> told;
    for (int round = 0; round < 20; ++round) {
      for (auto& p : positions_) {
        for (const StationTold& line : p->look().told) {
          told.push_back(station_told_text(line, station::kEnglish));
        }
      }
    }
    return told;
  }
  static void settle_only(ScriptedPosition& p) {
    for (int round = 0; round < 5; ++round) p.look();
  }
  size_t qsos_in_bucket() const {
    return static_cast<size_t>(
        std::count_if(bucket_.values().begin(), bucket_.values().end(),
                      [](const auto& kv) { return id_of_key(kv.first).has_value(); }));
  }

  platform::ScriptedBucket bucket_;
  std::vector<std::unique_ptr<testing_support::TemporaryFolder>> folders_;
  std::vector<std::unique_ptr<ScriptedPosition>> positions_;
};

}  // namespace contest
