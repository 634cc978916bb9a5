#include "platform/nats/nats_link.hpp"

#include <nats/nats.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>
#include <utility>
#include <variant>

#include "platform/device_thread.hpp"

namespace platform {
namespace {

// The options that held through a killed, a stopped and a wiped server.
constexpr int kReconnectWaitMs = 250;
constexpr int kConnectTimeoutMs = 1000;
constexpr int kPingIntervalMs = 2000;
constexpr int kMaxPingsOut = 2;
constexpr int64_t kJetStreamWaitMs = 1500;
constexpr int64_t kWatchWaitMs = 1000;
constexpr auto kRetryWait = std::chrono::milliseconds(250);
constexpr auto kStopWait = std::chrono::milliseconds(1500);

struct Put {
  std::string key;
  std::string value;
};
using Job = std::variant<StationWrite, Put>;

std::string text_of(kvEntry* entry) {
  return {static_cast<const char*>(kvEntry_Value(entry)),
          static_cast<size_t>(kvEntry_ValueLen(entry))};
}

}  // namespace

struct NatsLink::Shared : DeviceThreadState {
  std::deque<Job> jobs;
  std::vector<StationEvent> events;
  bool reset = false;   // the connection was lost or made again: the session is stale
  bool closed = false;  // libnats made its last callback

  void tell(StationEvent event) {
    const std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }

  void run(const std::string& url, const std::string& bucket, const std::string& name);
};

namespace {

// Lost or back: either way the bucket is reached afresh, and a server
// started again, or empty, is watched from its start.
void on_connection_change(natsConnection* connection, void* closure) {
  auto* shared = static_cast<NatsLink::Shared*>(closure);
  const std::lock_guard lock(shared->mutex);
  if (natsConnection_Status(connection) != NATS_CONN_STATUS_CONNECTED) {
    shared->events.push_back({.kind = StationEvent::Kind::lost});
  }
  shared->reset = true;
  shared->wake_up();
}

// The bucket reached on one connection: its handles and the thread that
// reads its watcher. Handles closed while the connection lives are kept
// until it is closed: stopping a watcher on a live connection races
// libnats's own remaking of its consumer (3.4.1 reads the consumer's freed
// name), and on a closed connection libnats leaves the consumer be.
class Session {
 public:
  Session(NatsLink::Shared& shared, natsConnection* connection, const std::string& bucket)
      : shared_(shared), connection_(connection), bucket_(bucket) {}
  // Only once the connection is closed.
  ~Session() {
    close();
    for (const Handles& handles : closed_) {
      if (handles.watcher != nullptr) kvWatcher_Destroy(handles.watcher);
      if (handles.kv != nullptr) kvStore_Destroy(handles.kv);
      if (handles.js != nullptr) jsCtx_Destroy(handles.js);
    }
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool is_open() const { return watcher_ != nullptr; }

  // Reaches (or makes) the bucket, says so and starts watching it.
  bool open() {
    jsOptions options;
    jsOptions_Init(&options);
    options.Wait = kJetStreamWaitMs;
    if (natsConnection_JetStream(&js_, connection_, &options) != NATS_OK) return fail();
    if (js_KeyValue(&kv_, js_, bucket_.c_str()) == NATS_NOT_FOUND) {
      kvConfig config;
      kvConfig_Init(&config);
      config.Bucket = bucket_.c_str();
      config.History = 1;
      config.StorageType = js_FileStorage;
      config.Replicas = 1;
      if (js_CreateKeyValue(&kv_, js_, &config) != NATS_OK) return fail();
    }
    if (kv_ == nullptr) return fail();
    jsStreamInfo* info = nullptr;
    jsErrCode code{};
    if (js_GetStreamInfo(&info, js_, ("KV_" + bucket_).c_str(), nullptr, &code) != NATS_OK) {
      return fail();
    }
    const uint64_t last_sequence = info->State.LastSeq;
    jsStreamInfo_Destroy(info);
    if (kvStore_WatchAll(&watcher_, kv_, nullptr) != NATS_OK) return fail();
    shared_.tell({.kind = StationEvent::Kind::connected, .last_sequence = last_sequence});
    reader_ = std::thread([this] { read_watcher(); });
    return true;
  }

  void close() {
    stop_reading_ = true;
    if (reader_.joinable()) reader_.join();
    stop_reading_ = false;
    if (js_ != nullptr || kv_ != nullptr || watcher_ != nullptr) {
      closed_.push_back({std::exchange(js_, nullptr), std::exchange(kv_, nullptr),
                         std::exchange(watcher_, nullptr)});
    }
  }

  void run(const Job& job) {
    if (const auto* put = std::get_if<Put>(&job)) {
      run(*put);
      return;
    }
    const auto& write = std::get<StationWrite>(job);
    uint64_t revision = 0;
    const auto* data = write.value.data();
    const int size = static_cast<int>(write.value.size());
    const natsStatus status =
        write.revision == 0
            ? kvStore_Create(&revision, kv_, write.key.c_str(), data, size)
            : kvStore_Update(&revision, kv_, write.key.c_str(), data, size, write.revision);
    if (status == NATS_OK) {
      shared_.tell({.kind = StationEvent::Kind::written, .tag = write.tag, .revision = revision});
      return;
    }
    // Refused, or not answered in time: what the bucket holds says which, and
    // a write that landed all the same is written.
    kvEntry* held = nullptr;
    if (kvStore_Get(&held, kv_, write.key.c_str()) != NATS_OK) {
      shared_.tell({.kind = StationEvent::Kind::failed, .tag = write.tag});
      return;
    }
    std::string value = text_of(held);
    const uint64_t held_revision = kvEntry_Revision(held);
    kvEntry_Destroy(held);
    if (value == write.value) {
      shared_.tell(
          {.kind = StationEvent::Kind::written, .tag = write.tag, .revision = held_revision});
    } else {
      shared_.tell({.kind = StationEvent::Kind::refused,
                    .tag = write.tag,
                    .key = write.key,
                    .value = std::move(value),
                    .revision = held_revision});
    }
  }

 private:
  // The server stamps the value between the moments it was sent and answered.
  void run(const Put& put) {
    uint64_t revision = 0;
    const auto sent = now();
    if (kvStore_Put(&revision, kv_, put.key.c_str(), put.value.data(),
                    static_cast<int>(put.value.size())) != NATS_OK) {
      return;
    }
    const auto answered = now();
    kvEntry* entry = nullptr;
    if (kvStore_GetRevision(&entry, kv_, put.key.c_str(), revision) != NATS_OK) return;
    const std::chrono::nanoseconds created(kvEntry_Created(entry));
    kvEntry_Destroy(entry);
    shared_.tell({.kind = StationEvent::Kind::clock,
                  .clock = {sent, answered,
                            ClockReading::Moment(
                                std::chrono::duration_cast<std::chrono::milliseconds>(created))}});
  }

  static ClockReading::Moment now() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now());
  }

  bool fail() {
    close();
    return false;
  }

  void read_watcher() {
    while (!stop_reading_) {
      kvEntry* entry = nullptr;
      const natsStatus status = kvWatcher_Next(&entry, watcher_, kWatchWaitMs);
      if (status == NATS_TIMEOUT) continue;
      if (status != NATS_OK) return;
      if (entry == nullptr) {
        shared_.tell({.kind = StationEvent::Kind::caught_up});
        continue;
      }
      if (kvEntry_Operation(entry) == kvOp_Put) {
        shared_.tell({.kind = StationEvent::Kind::value,
                      .key = kvEntry_Key(entry),
                      .value = text_of(entry),
                      .revision = kvEntry_Revision(entry)});
      }
      kvEntry_Destroy(entry);
    }
  }

  NatsLink::Shared& shared_;
  natsConnection* connection_;
  const std::string& bucket_;
  jsCtx* js_ = nullptr;
  kvStore* kv_ = nullptr;
  kvWatcher* watcher_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_reading_ = false;
  struct Handles {
    jsCtx* js;
    kvStore* kv;
    kvWatcher* watcher;
  };
  std::vector<Handles> closed_;
};

void on_closed(natsConnection*, void* closure) {
  auto* shared = static_cast<NatsLink::Shared*>(closure);
  const std::lock_guard lock(shared->mutex);
  shared->closed = true;
  shared->changed.notify_all();
}

natsOptions* link_options(const std::string& url, const std::string& name,
                          NatsLink::Shared& shared) {
  natsOptions* options = nullptr;
  if (natsOptions_Create(&options) != NATS_OK) return nullptr;
  natsOptions_SetURL(options, url.c_str());
  natsOptions_SetName(options, name.c_str());
  natsOptions_SetMaxReconnect(options, -1);
  natsOptions_SetReconnectWait(options, kReconnectWaitMs);
  natsOptions_SetTimeout(options, kConnectTimeoutMs);
  natsOptions_SetRetryOnFailedConnect(options, true, nullptr, nullptr);
  natsOptions_SetPingInterval(options, kPingIntervalMs);
  natsOptions_SetMaxPingsOut(options, kMaxPingsOut);
  natsOptions_SetDisconnectedCB(options, on_connection_change, &shared);
  natsOptions_SetReconnectedCB(options, on_connection_change, &shared);
  natsOptions_SetClosedCB(options, on_closed, &shared);
  return options;
}

}  // namespace

void NatsLink::Shared::run(const std::string& url, const std::string& bucket,
                           const std::string& name) {
  natsOptions* options = link_options(url, name, *this);
  natsConnection* connection = nullptr;
  const natsStatus connected =
      options != nullptr ? natsConnection_Connect(&connection, options) : NATS_NO_MEMORY;
  if (connected != NATS_OK && connected != NATS_NOT_YET_CONNECTED) {
    natsOptions_Destroy(options);
    return;
  }
  {
    Session session(*this, connection, bucket);
    for (;;) {
      bool again = false;
      {
        const std::lock_guard lock(mutex);
        if (stopping) break;
        again = std::exchange(reset, false);
      }
      if (again) session.close();
      if (!session.is_open() && natsConnection_Status(connection) == NATS_CONN_STATUS_CONNECTED) {
        session.open();
      }
      std::optional<Job> job;
      {
        std::unique_lock lock(mutex);
        const auto ready = [this] { return stopping || reset || !jobs.empty(); };
        changed.wait_for(lock, session.is_open() ? std::chrono::seconds(1) : kRetryWait, ready);
        if (stopping) break;
        if (!jobs.empty()) {
          job = std::move(jobs.front());
          jobs.pop_front();
        }
      }
      if (!job) continue;
      if (session.is_open()) {
        session.run(*job);
      } else if (const auto* write = std::get_if<StationWrite>(&*job)) {
        tell({.kind = StationEvent::Kind::failed, .tag = write->tag});
      }
    }
    // The connection before the session's handles (above). The callbacks
    // come on libnats's own thread: the last of them, closed, is awaited, so
    // that none comes after this state is gone.
    session.close();
    natsConnection_Close(connection);
    std::unique_lock lock(mutex);
    changed.wait_for(lock, kStopWait, [this] { return closed; });
  }
  natsConnection_Destroy(connection);
  natsOptions_Destroy(options);
}

NatsLink::NatsLink(std::string url, std::string bucket, std::string client_name)
    : shared_(std::make_shared<Shared>()) {
  start_device_thread<Shared>(
      shared_, [url = std::move(url), bucket = std::move(bucket),
                name = std::move(client_name)](Shared& shared) { shared.run(url, bucket, name); });
}

NatsLink::~NatsLink() {
  stop_device_thread(*shared_, kStopWait);
}

void NatsLink::write(StationWrite write) {
  const std::lock_guard lock(shared_->mutex);
  shared_->jobs.emplace_back(std::move(write));
  shared_->wake_up();
}

void NatsLink::put(std::string key, std::string value) {
  const std::lock_guard lock(shared_->mutex);
  shared_->jobs.emplace_back(Put{std::move(key), std::move(value)});
  shared_->wake_up();
}

std::vector<StationEvent> NatsLink::take_events() {
  const std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->events, {});
}

}  // namespace platform
