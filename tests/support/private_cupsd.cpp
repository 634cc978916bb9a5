#include "support/private_cupsd.hpp"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/file_bytes.hpp"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kCupsExec = "/usr/lib/cups/daemon/cups-exec";

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
}

bool answers(const fs::path& socket_path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

}  // namespace

bool PrivateCupsd::installed() {
  return ::access(kCupsd, X_OK) == 0 && ::access(kLpadmin, X_OK) == 0 &&
         ::access(kCupsExec, X_OK) == 0;
}

PrivateCupsd::PrivateCupsd() {
  // Short: the socket's path must fit a sockaddr_un.
  static std::atomic<int> counter{0};
  root_ =
      fs::path("/tmp") / ("zcups-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(root_);
  for (const char* dir : {"bin/backend", "bin/daemon", "bin/filter", "conf", "spool/tmp", "cache",
                          "state", "log", "device"}) {
    fs::create_directories(root_ / dir);
  }
  socket_ = root_ / "cups.sock";
  device_file_ = root_ / "device" / "printed";
  fs::create_symlink(kCupsExec, root_ / "bin/daemon/cups-exec");

  // Without arguments a backend lists its devices; with them it prints the
  // file named by its sixth argument, or else its standard input.
  const fs::path backend = root_ / "bin/backend/capture";
  write_text(backend,
             "#!/bin/sh\n"
             "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Test capture\"'; "
             "exit 0; fi\n"
             "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi >> '" +
                 device_file_.string() + "'\n");
  // Only the owner may run it, so cupsd runs it as the owner and it can write the file.
  fs::permissions(backend, fs::perms::owner_all);

  // Its user administers it, root or not: the default policy would keep
  // adding a queue (lpadmin) to the system's administrators.
  write_text(root_ / "conf/cupsd.conf", "Listen " + socket_.string() +
                                            "\nLogLevel warn\n"
                                            "<Location />\nOrder allow,deny\nAllow all\n"
                                            "</Location>\n"
                                            "<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                            "</Limit>\n</Policy>\n");
  const std::string r = root_.string();
  write_text(root_ / "conf/cups-files.conf",
             "ServerRoot " + r + "/conf\nServerBin " + r + "/bin\nDataDir /usr/share/cups\n" +
                 "RequestRoot " + r + "/spool\nTempDir " + r + "/spool/tmp\nCacheDir " + r +
                 "/cache\nStateDir " + r + "/state\nErrorLog " + r + "/log/error_log\n" +
                 "AccessLog " + r + "/log/access_log\nPageLog " + r + "/log/page_log\n");
}

PrivateCupsd::~PrivateCupsd() {
  stop();
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void PrivateCupsd::start() {
  const std::string config = (root_ / "conf/cupsd.conf").string();
  const std::string files = (root_ / "conf/cups-files.conf").string();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork for cupsd");
  if (pid_ == 0) {
    const std::string log = (root_ / "log/cupsd-output").string();
    std::freopen(log.c_str(), "w", stdout);
    std::freopen(log.c_str(), "a", stderr);
    ::execl(kCupsd, kCupsd, "-f", "-c", config.c_str(), "-s", files.c_str(), nullptr);
    std::_Exit(127);
  }
  for (int tries = 0; tries < 200; ++tries) {
    if (answers(socket_)) return;
    std::this_thread::sleep_for(50ms);
  }
  throw std::runtime_error("cupsd did not start; see " + (root_ / "log").string());
}

void PrivateCupsd::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void PrivateCupsd::run(const std::string& command) const {
  const std::string line = "CUPS_SERVER='" + server() + "' " + command + " >/dev/null 2>&1";
  if (std::system(line.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

void PrivateCupsd::add_queue(std::string_view name, bool make_default) {
  const std::string queue(name);
  run(std::string(kLpadmin) + " -p " + queue + " -E -v capture:/");
  if (make_default) run(std::string(kLpadmin) + " -d " + queue);
}

void PrivateCupsd::reject_jobs(std::string_view name) {
  run("/usr/sbin/cupsreject " + std::string(name));
}

std::string PrivateCupsd::printed() const {
  return file_bytes(device_file_);
}

std::string PrivateCupsd::wait_for_printed(size_t count, std::chrono::milliseconds patience) const {
  const auto until = std::chrono::steady_clock::now() + patience;
  std::string bytes = printed();
  while (bytes.size() < count && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(50ms);
    bytes = printed();
  }
  return bytes;
}

}  // namespace testing_support
