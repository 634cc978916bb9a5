// The rig's own keyer and its PTT through Hamlib, against rigctld's dummy
// rig: the Morse it is given, as rigctld's transcript shows it, and the PTT
// as rigctl reads it back.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "platform/rig/hamlib_rig.hpp"
#include "support/fresh_directory.hpp"
#include "support/private_rigctld.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing_support::PrivateRigctld;
using testing_support::TemporaryFolder;

bool comes(const std::function<bool()>& done, std::chrono::milliseconds patience = 15s) {
  for (const auto until = std::chrono::steady_clock::now() + patience;
       std::chrono::steady_clock::now() < until;) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

std::string text_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HamlibRigKeyerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateRigctld::installed()) GTEST_SKIP() << "rigctld and rigctl are not installed";
    rigctld.start(transcript());
    rig = std::make_unique<HamlibRig>(RigChoice{2, rigctld.address(), 0});
    ASSERT_TRUE(comes([this] { return rig->reading().has_value(); }));
  }
  std::filesystem::path transcript() const { return folder.path() / "rigctld.txt"; }

  TemporaryFolder folder{"zepran-rig-keyer-"};
  PrivateRigctld rigctld;
  std::unique_ptr<HamlibRig> rig;
};

TEST_F(HamlibRigKeyerTest, TheRigIsGivenTheTextAndSendsForAsLongAsItsMorseLasts) {
  Keyer& keyer = rig->keyer();
  EXPECT_EQ(keyer.name(), "rig");
  EXPECT_EQ(keyer.state(), KeyerState::idle);
  const auto start = std::chrono::steady_clock::now();
  keyer.send("CQ TEST SM5XYZ", 50);  // 136 units of 24 ms
  EXPECT_EQ(keyer.state(), KeyerState::sending);
  EXPECT_TRUE(
      comes([this] { return text_of(transcript()).find("CQ TEST SM5XYZ") != std::string::npos; }));
  EXPECT_TRUE(comes([&keyer] { return keyer.state() == KeyerState::idle; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 3264ms);
  EXPECT_NE(text_of(transcript()).find("send_morse"), std::string::npos);
}

TEST_F(HamlibRigKeyerTest, AStopReachesTheRigAndEndsTheMessageAtOnce) {
  Keyer& keyer = rig->keyer();
  keyer.send("PARIS PARIS PARIS", 20);
  keyer.stop();
  EXPECT_EQ(keyer.state(), KeyerState::idle);
  EXPECT_TRUE(
      comes([this] { return text_of(transcript()).find("stop_morse") != std::string::npos; }));
}

TEST_F(HamlibRigKeyerTest, ThePttGoesOnAndOff) {
  EXPECT_EQ(rigctld.ptt(), false);
  rig->push_to_talk().key(true);
  EXPECT_TRUE(comes([this] { return rigctld.ptt() == true; }));
  rig->push_to_talk().key(false);
  EXPECT_TRUE(comes([this] { return rigctld.ptt() == false; }));
}

TEST_F(HamlibRigKeyerTest, ARigThatIsGoneHasNoKeyer) {
  rigctld.stop();
  EXPECT_TRUE(comes([this] { return rig->keyer().state() == KeyerState::gone; }));
  rig->keyer().send("E", 20);  // dropped
  EXPECT_EQ(rig->keyer().state(), KeyerState::gone);
}

}  // namespace
}  // namespace platform
