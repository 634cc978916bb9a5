#include "platform/rig/hamlib_rig.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "contest/editor/qso_editor.hpp"
#include "contest/log/log_files.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "support/fake_server.hpp"
#include "support/loopback.hpp"
#include "support/private_rigctld.hpp"
#include "support/scripted_machine.hpp"
#include "tui/window_stack.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing_support::PrivateRigctld;

// Asks the rig again and again until the reading is what the test waits for;
// the reading itself, when it never comes.
std::optional<RigReading> wait_for(
    Rig& rig, const std::function<bool(const std::optional<RigReading>&)>& done,
    std::chrono::milliseconds patience = 15s) {
  std::optional<RigReading> reading;
  for (auto waited = 0ms; waited < patience; waited += 20ms) {
    reading = rig.reading();
    if (done(reading)) break;
    std::this_thread::sleep_for(20ms);
  }
  return reading;
}

bool absent(const std::optional<RigReading>& reading) {
  return !reading.has_value();
}

class HamlibRigTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateRigctld::installed()) GTEST_SKIP() << "rigctld and rigctl are not installed";
  }
};

TEST_F(HamlibRigTest, ReadsWhatRigctlTunesAndAgainAfterRigctldCameBack) {
  PrivateRigctld rigctld;
  rigctld.start();
  rigctld.tune(144.3e6, "USB");
  HamlibRig rig({2, rigctld.address(), 0});
  const RigReading usb{144.3e6, "USB"};
  EXPECT_EQ(wait_for(rig, [&](const auto& r) { return r == usb; }), usb);
  rigctld.tune(1296.2e6, "CW");
  const RigReading cw{1296.2e6, "CW"};
  EXPECT_EQ(wait_for(rig, [&](const auto& r) { return r == cw; }), cw);

  rigctld.stop();
  EXPECT_EQ(wait_for(rig, absent), std::nullopt);
  rigctld.start();
  rigctld.tune(432.1e6, "FM");
  const RigReading fm{432.1e6, "FM"};
  EXPECT_EQ(wait_for(rig, [&](const auto& r) { return r == fm; }), fm);
}

TEST(HamlibRig, KnowsHamlibsModelNumbers) {
  for (const int model : {1, 2, 3073}) EXPECT_TRUE(HamlibRig::knows_model(model)) << model;
  for (const int model : {0, 99, 99999}) EXPECT_FALSE(HamlibRig::knows_model(model)) << model;
}

TEST_F(HamlibRigTest, APortWhereNothingListensReadsAsNoRig) {
  HamlibRig rig({2, "127.0.0.1:" + std::to_string(testing_support::free_port()), 0});
  // Reading after reading, for longer than one attempt to open it takes.
  EXPECT_EQ(wait_for(
                rig, [](const auto& r) { return r.has_value(); }, 3s),
            std::nullopt);
}

// A server on 127.0.0.1 of the test's own; it hands each connection, one
// after the other, to `serve`, which returns when the connection is done or
// the server is stopping.
class LoopbackServer {
 public:
  using Serve = std::function<void(int client, const std::atomic<bool>& stopping)>;

  explicit LoopbackServer(Serve serve) : serve_(std::move(serve)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = testing_support::loopback(0);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(listener_, 8);
    thread_ = std::thread([this] {
      while (!stopping_) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        serve_(client, stopping_);
        ::close(client);
      }
    });
  }
  ~LoopbackServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  Serve serve_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// What a fake rig answers in place of rigctld: its frequency as this text,
// and, when the mode is to fail, an error for the mode.
struct RigAnswers {
  std::string frequency;
  bool mode_fails = false;
  std::atomic<int> frequencies_answered{0};
};

// Between the rig and rigctld: every command goes on to rigctld but the
// frequency's ("f"), and the mode's ("m") when it is to fail, which are
// answered here, so that Hamlib's handshake is rigctld's own.
LoopbackServer::Serve meddling_server(const PrivateRigctld& rigctld, RigAnswers& answers) {
  return [&rigctld, &answers](int client, const std::atomic<bool>& stopping) {
    const int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
    const std::string port = rigctld.address().substr(rigctld.address().find(':') + 1);
    sockaddr_in address = testing_support::loopback(std::stoi(port));
    if (::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(upstream);
      return;
    }
    const auto send_all = [](int fd, std::string_view bytes) {
      ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    };
    std::string pending;  // the rig's bytes short of a whole command
    pollfd fds[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
    char buffer[4096];
    while (!stopping) {
      if (::poll(fds, 2, 50) <= 0) continue;
      if (fds[1].revents != 0) {
        const ssize_t got = ::recv(upstream, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        send_all(client, std::string_view(buffer, static_cast<size_t>(got)));
      }
      if (fds[0].revents == 0) continue;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      pending.append(buffer, static_cast<size_t>(got));
      for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string command = pending.substr(0, end + 1);
        pending.erase(0, end + 1);
        if (command == "f\n" || command.starts_with("f ")) {
          send_all(client, answers.frequency + "\n");
          ++answers.frequencies_answered;
        } else if (answers.mode_fails && (command == "m\n" || command.starts_with("m "))) {
          send_all(client, "RPRT -1\n");
        } else {
          send_all(upstream, command);
        }
      }
    }
    ::close(upstream);
  };
}

TEST_F(HamlibRigTest, ARigThatAnswersGarbageOrHangsReadsAsNoRigAndLetsTheProgramEnd) {
  using Kind = testing_support::FakeServer::Kind;
  for (const Kind kind : {Kind::garbage, Kind::silent}) {
    SCOPED_TRACE(kind == Kind::garbage ? "garbage" : "silence");
    testing_support::FakeServer server(kind);
    {
      HamlibRig rig({2, server.address(), 0});
      EXPECT_EQ(wait_for(
                    rig, [](const auto& r) { return r.has_value(); }, 3s),
                std::nullopt);
    }
  }
}

// The editor on the scripted machine, but with the rig through Hamlib.
TEST_F(HamlibRigTest, TheEditorFollowsTheRigAndRunsOnWhenRigctldIsKilled) {
  PrivateRigctld rigctld;
  rigctld.start();
  rigctld.tune(432.1e6, "CW");
  HamlibRig rig({2, rigctld.address(), 0});
  const RigReading cw{432.1e6, "CW"};
  ASSERT_EQ(wait_for(rig, [&](const auto& r) { return r == cw; }), cw);

  testing_support::ScriptedMachine machine;
  tui::Ui ui(machine.devices({.rig = &rig}));
  tui::reset_window_stack(ui);
  std::string panel_before_kill, band_before_kill, mode_before_kill;
  const auto text = [&machine](int row, int first, int last) {
    std::string t = machine.text(row, first, last);
    return t.erase(t.find_last_not_of(' ') + 1);
  };
  machine.keyboard.type("<Enter>sm5abc<Enter>");
  machine.keyboard.pause([&] {
    panel_before_kill = text(5, 48, 78);
    band_before_kill = text(8, 25, 32);
    mode_before_kill = text(14, 29, 35);
    rigctld.stop();
    wait_for(rig, absent);
  });
  machine.keyboard.type("1230<Enter>59<Enter>59<Enter>jo89<Enter><Enter>");
  EXPECT_TRUE(testing_support::waits_for_key([&] { contest::edit_qso_log(ui, {2, false}); }));

  EXPECT_EQ(panel_before_kill, " Rig 432.100 MHz CW");
  EXPECT_EQ(band_before_kill, "432");
  EXPECT_EQ(mode_before_kill, "CW");
  EXPECT_EQ(text(5, 48, 78), " no rig");
  const auto records =
      contest::records_in(contest::on_disk(machine.files.path_of(contest::kLogName)).value_or(""));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].band_mhz, 432);
  EXPECT_EQ(records[0].mode, "CW");
  EXPECT_EQ(records[0].call_sign, "SM5ABC");
}

// A QSO typed on the editor over the rig; what the panel's rig line showed
// while it was typed, and the QSO stored.
struct TypedOverRig {
  std::string rig_line;
  contest::QsoRecord stored;
};

TypedOverRig type_a_qso_over(Rig& rig) {
  testing_support::ScriptedMachine machine;
  tui::Ui ui(machine.devices({.rig = &rig}));
  tui::reset_window_stack(ui);
  TypedOverRig typed;
  machine.keyboard.type("<Enter>sm5abc<Enter>1230<Enter>59<Enter>59<Enter>jo89<Enter>");
  machine.keyboard.pause([&] {
    typed.rig_line = machine.text(5, 48, 78);
    typed.rig_line.erase(typed.rig_line.find_last_not_of(' ') + 1);
  });
  machine.keyboard.type("<Enter>");
  testing_support::waits_for_key([&] { contest::edit_qso_log(ui, {2, false}); });
  const auto records =
      contest::records_in(contest::on_disk(machine.files.path_of(contest::kLogName)).value_or(""));
  if (!records.empty()) typed.stored = records[0];
  return typed;
}

TEST_F(HamlibRigTest, AReadingNoRigCanGiveIsNoRigAndLeavesTheFormsBandAndMode) {
  PrivateRigctld rigctld;
  rigctld.start();
  rigctld.tune(432.1e6, "USB");
  const struct {
    const char* frequency;
    bool mode_fails;
    bool read;  // Hamlib reads it as a frequency: the editor is what refuses it
  } cases[] = {{"0", false, false},       {"4", false, true},    {"1e15", false, true},
               {"1e300", false, true},    {"nan", false, false}, {"text", false, false},
               {"144300000", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.frequency) + (c.mode_fails ? ", the mode an error" : ""));
    RigAnswers answers{c.frequency, c.mode_fails};
    LoopbackServer fake(meddling_server(rigctld, answers));
    HamlibRig rig({2, fake.address(), 0});
    if (c.read) {
      ASSERT_TRUE(wait_for(rig, [](const auto& r) { return r.has_value(); }));
    } else {
      // Asked at least twice, once after the handshake, before the QSO is typed.
      for (auto waited = 0ms; answers.frequencies_answered < 2 && waited < 15s; waited += 20ms) {
        std::this_thread::sleep_for(20ms);
      }
      ASSERT_GE(answers.frequencies_answered, 2);
    }
    const TypedOverRig typed = type_a_qso_over(rig);
    EXPECT_EQ(typed.rig_line, " no rig");
    EXPECT_EQ(typed.stored.band_mhz, 144) << "the band of the VHF class";
    EXPECT_EQ(typed.stored.mode, "CW") << "the default mode";
    EXPECT_EQ(typed.stored.call_sign, "SM5ABC");
  }
  // The same server with a believable frequency is followed.
  RigAnswers believable{"432100000"};
  LoopbackServer fake(meddling_server(rigctld, believable));
  HamlibRig rig({2, fake.address(), 0});
  const RigReading usb{432.1e6, "USB"};
  ASSERT_EQ(wait_for(rig, [&](const auto& r) { return r == usb; }), usb);
  const TypedOverRig typed = type_a_qso_over(rig);
  EXPECT_EQ(typed.rig_line, " Rig 432.100 MHz USB");
  EXPECT_EQ(typed.stored.band_mhz, 432);
  EXPECT_EQ(typed.stored.mode, "SSB");
}

}  // namespace
}  // namespace platform
