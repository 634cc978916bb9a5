#pragma once

// One position of a station on a scripted bucket, as the station log's tests
// drive it: its log folder, its log and its station log, each change told to
// the station log as the editor tells it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contest/log/identified_log.hpp"
#include "contest/station_log/lost_identities.hpp"
#include "contest/station_log/station_log.hpp"
#include "platform/scripted/scripted_devices.hpp"
#include "platform/scripted/scripted_file_system.hpp"
#include "platform/scripted/scripted_station_link.hpp"
#include "support/file_bytes.hpp"

namespace contest {

// One position: its log folder, its log and its station log on the bucket.
class ScriptedPosition {
 public:
  ScriptedPosition(platform::ScriptedBucket& bucket, std::string name, std::filesystem::path folder)
      : folder_(std::move(folder)), name_(std::move(name)), bucket_(bucket) {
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
  platform::ScriptedStationLink& link() { return *link_; }
  platform::ScriptedFileSystem& disk() { return *disk_; }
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
    link_ = std::make_unique<platform::ScriptedStationLink>(bucket_);
    station_ = std::make_unique<StationLog>(*files_, *disk_, *link_, name_);
  }

  std::filesystem::path folder_;
  std::string name_;
  platform::ScriptedBucket& bucket_;
  // Made again at each start, without the faults of the run before.
  std::unique_ptr<platform::ScriptedFileSystem> disk_;
  std::unique_ptr<platform::Files> files_;
  platform::ScriptedWallClock clock_;
  std::unique_ptr<platform::ScriptedStationLink> link_;
  std::unique_ptr<IdentifiedLog> log_;
  std::unique_ptr<StationLog> station_;
};

}  // namespace contest
