#include "shell/title_sequence.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <vector>

#include "shell/program.hpp"
#include "support/png_file.hpp"
#include "support/scripted_machine.hpp"

namespace shell {
namespace {

using platform::Point;
using platform::Raster;
using platform::RasterSize;
using testing_support::ScriptedMachine;
using Event = platform::ScriptedSpeaker::Event;

constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kRed = 4, kYellow = 14;

// Moments of the title on the virtual clock, in ms.
constexpr unsigned long kSmallNameShown = 1020;  // in the pauses after the small name
constexpr unsigned long kTuneStart = 2580;
constexpr unsigned long kToneLength = 272;
constexpr unsigned long kWholeTitle = 7972;
constexpr unsigned long kTitleWithoutTune = 3100;

constexpr unsigned kTune[] = {340, 340, 400, 380, 380, 440, 400, 400,
                              460, 440, 500, 500, 340, 440, 440, 660};

// The title and the welcome window, on a machine with this graphics adapter,
// until the program waits with the key script used up.
struct TitleRun {
  explicit TitleRun(RasterSize adapter) { machine.graphics.fit_adapter(adapter); }
  void run() {
    machine.speaker.at(kSmallNameShown, [this] { first_picture = *machine.graphics.raster(); });
    testing_support::waits_for_key([this] { run_program(machine.devices()); });
  }
  ScriptedMachine machine;
  std::optional<Raster> first_picture;
};

// How far the picture reaches from the centre along the axes: the farthest
// pixel that is not black to the right, to the left, up and down.
struct Reach {
  int right, left, up, down;
  bool operator==(const Reach&) const = default;
};

Reach reach(const Raster& raster, Point centre) {
  Reach r{};
  for (int x = centre.x; x <= raster.max_x(); ++x) {
    if (raster.pixel({x, centre.y}) != kBlack) r.right = x - centre.x;
  }
  for (int x = centre.x; x >= 0; --x) {
    if (raster.pixel({x, centre.y}) != kBlack) r.left = centre.x - x;
  }
  for (int y = centre.y; y >= 0; --y) {
    if (raster.pixel({centre.x, y}) != kBlack) r.up = centre.y - y;
  }
  for (int y = centre.y; y <= raster.max_y(); ++y) {
    if (raster.pixel({centre.x, y}) != kBlack) r.down = y - centre.y;
  }
  return r;
}

// The smallest rectangle around the pixels of one colour: left, top, right, bottom.
std::vector<int> bounds(const Raster& raster, uint8_t colour) {
  std::vector<int> box = {INT_MAX, INT_MAX, -1, -1};
  for (int y = 0; y <= raster.max_y(); ++y) {
    for (int x = 0; x <= raster.max_x(); ++x) {
      if (raster.pixel({x, y}) != colour) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  return box;
}

TEST(TitleSequence, GlobesAndSmallNameFollowTheScreenSize) {
  const struct {
    RasterSize adapter;
    Point centre;
    int first_h, first_v, second_h, second_v;
    int small_text_size;
  } cases[] = {
      {platform::kEgaSize, {319, 174}, 95, 70, 190, 140, 2},
      {platform::kVgaSize, {319, 239}, 95, 96, 190, 192, 2},
      {platform::kCgaSize, {319, 99}, 95, 39, 190, 78, 2},
      {platform::kHerculesSize, {359, 173}, 212, 138, 212, 138, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.adapter.width << " x " << c.adapter.height);
    TitleRun title(c.adapter);
    title.run();
    ASSERT_TRUE(title.first_picture);
    const Raster& second = *title.machine.graphics.raster();
    EXPECT_EQ(reach(*title.first_picture, c.centre),
              (Reach{c.first_h, c.first_h, c.first_v, c.first_v}));
    EXPECT_EQ(reach(second, c.centre), (Reach{c.second_h, c.second_h, c.second_v, c.second_v}));
    // The small red name: six letters of 7 x 7 font pixels from (cx - 10 size, cy - 2 size).
    const int s = c.small_text_size;
    const int size = s + 1;
    EXPECT_EQ(
        bounds(*title.first_picture, kRed),
        (std::vector<int>{c.centre.x - 10 * size, c.centre.y - 2 * size,
                          c.centre.x - 10 * size + 47 * s - 1, c.centre.y - 2 * size + 7 * s - 1}));
    EXPECT_FALSE(title.machine.graphics.is_open());
  }
}

TEST(TitleSequence, SecondGlobeHasItsColoursInPlace) {
  TitleRun title(platform::kEgaSize);
  title.run();
  const Raster& picture = *title.machine.graphics.raster();
  std::filesystem::create_directories(ZEPRAN_PICTURE_DIR);
  testing_support::save_png(picture,
                            std::filesystem::path(ZEPRAN_PICTURE_DIR) / "title-640x350.png");
  testing_support::save_png(*title.first_picture,
                            std::filesystem::path(ZEPRAN_PICTURE_DIR) / "first-globe-640x350.png");

  const struct {
    Point at;
    uint8_t colour;
    const char* what;
  } cases[] = {
      {{319, 294}, kBlue, "the sea below the centre"},
      {{391, 106}, kGreen, "inside the third continent"},
      {{169, 174}, kYellow, "the equator"},
      {{319, 74}, kYellow, "the top of the 100-pixel latitude ellipse"},
      {{199, 173}, kYellow, "the outer meridian, next to the equator"},
      {{439, 173}, kGreen, "no meridian within 2 degrees of 3 o'clock"},
      {{129, 174}, kBlue, "the outline over the end of the equator"},
      {{227, 148}, kRed, "the top bar of the red Z"},
      {{261, 148}, kBlack, "its shadow, 3 pixels to the right"},
      {{319, 10}, kBlack, "outside the globe"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(picture.pixel(c.at), c.colour) << c.what << " at " << c.at.x << ", " << c.at.y;
  }
}

TEST(TitleSequence, KeyCutsTheTuneShortOnlyAtItsTwoTests) {
  const struct {
    const char* when;
    bool typed_ahead;
    std::optional<unsigned long> pressed_at;
    int tones;
    unsigned long lasts;
  } cases[] = {
      {"never", false, std::nullopt, 16, kWholeTitle},
      {"before the start", true, std::nullopt, 0, kTitleWithoutTune},
      {"with the small name", false, 1500, 0, kTitleWithoutTune},
      {"in the silent wait", false, kTuneStart - 1, 0, kTitleWithoutTune},
      {"in the first half", false, kTuneStart + 3 * kToneLength + 100, 8,
       kTuneStart + 8 * kToneLength + 520},
      {"in the second half", false, kTuneStart + 9 * kToneLength, 16, kWholeTitle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    TitleRun title(platform::kEgaSize);
    auto& machine = title.machine;
    if (c.typed_ahead) machine.keyboard.type_ahead("q");
    if (c.pressed_at) {
      machine.speaker.at(*c.pressed_at, [&machine] { machine.keyboard.type_ahead("q"); });
    }
    title.run();
    EXPECT_EQ(machine.speaker.now_ms(), c.lasts);
    std::vector<Event> expected;
    for (int i = 0; i < c.tones; ++i) {
      const unsigned long start = kTuneStart + i * kToneLength;
      expected.push_back({Event::Kind::tone, kTune[i], start});
      expected.push_back({Event::Kind::silence, 0, start + kToneLength});
    }
    if (c.tones == 16) expected.push_back({Event::Kind::silence, 0, kTuneStart + 16 * kToneLength});
    EXPECT_EQ(machine.speaker.events(), expected);
    // The key was read by the title: the welcome window still waits.
    EXPECT_EQ(machine.keyboard.codes_left(), 0u);
    EXPECT_EQ(machine.text(5, 10, 30), " Welcome  to  ZEPRAN ");
  }
}

TEST(TitleSequence, ExtendedKeyLeavesItsSecondCodeForTheWelcomeWindow) {
  TitleRun title(platform::kEgaSize);
  auto& machine = title.machine;
  machine.speaker.at(kTuneStart + 100, [&machine] { machine.keyboard.type_ahead("<Up>"); });
  title.run();
  // The second code, 72, dismissed the welcome window; the main menu waits
  // on its first entry.
  EXPECT_EQ(machine.text(6, 5, 31), " Please enter your choice !");
  EXPECT_EQ(machine.backgrounds(8)[5], '4');
  EXPECT_EQ(machine.backgrounds(13)[5], '1');
}

TEST(TitleSequence, WithoutGraphicsOnlyPausesAndReadsAWaitingKey) {
  ScriptedMachine machine;
  machine.keyboard.type_ahead("q");
  testing_support::waits_for_key([&machine] { run_program(machine.devices()); });
  EXPECT_EQ(machine.speaker.now_ms(), 520u);
  EXPECT_TRUE(machine.speaker.events().empty());
  EXPECT_EQ(machine.graphics.raster(), nullptr);
  EXPECT_EQ(machine.text(5, 10, 30), " Welcome  to  ZEPRAN ");
}

}  // namespace
}  // namespace shell
