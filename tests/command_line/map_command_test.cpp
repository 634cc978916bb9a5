#include "command_line/map_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "contest/log/qso_test_records.hpp"
#include "contest/map/band_style.hpp"
#include "contest/map/map_picture.hpp"
#include "geodesy/locator.hpp"
#include "platform/classic_palette.hpp"
#include "support/png_file.hpp"
#include "support/scripted_machine.hpp"

namespace command_line {
namespace {

using contest::QsoRecord;

struct CommandRun {
  int status = 0;
  std::string out, err;
};

CommandRun map_with(testing_support::ScriptedMachine& machine, std::vector<std::string_view> args) {
  args.insert(args.begin(), "map");
  const ParsedCommandLine parsed = parse_command_line(args);
  if (!parsed.ok()) return {1, "", parsed.error + "\n"};
  std::ostringstream out, err;
  const int status = run_map_command(parsed.line.map, machine.files, machine.file_system, out, err);
  return {status, out.str(), err.str()};
}

const std::vector<QsoRecord> kLog = {
    contest::stored({144, "SM5ABC", 12.3, "59", "59", "KP20LE", "SSB", ""}),
    contest::stored({144, "OH2XY", 12.4, "59", "59", "JO99AA", "SSB", ""}),
    contest::stored({432, "SM5ABC", 12.5, "59", "59", "JO79AA", "SSB", ""}),
};

void put_log(const testing_support::ScriptedMachine& machine) {
  machine.write_file("ZEPRAN.CNF",
                     testing_support::config_image({"Ann", "SM0XYZ", "", "JO89SJ", "", "", "", "",
                                                    "", "", "", "", "62", "14", "1", "4", "0"}));
  machine.write_file("QTHREC.REC", contest::log_of(kLog));
}

uint32_t rgb(int colour) {
  const platform::Rgb c = platform::kClassicPalette[static_cast<size_t>(colour)];
  return static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue);
}

// The colour of a square's middle on the PNG.
uint32_t square_colour(const testing_support::PngPixels& png, const contest::MapScene& scene,
                       const char* square) {
  const auto layout = contest::picture_layout(platform::kEgaSize, scene);
  const contest::PixelBox box = *layout->square_box(*contest::grid_square(square));
  const int x = (box.left + box.right + 1) / 2, y = (box.top + box.bottom + 1) / 2;
  return png.rgb[static_cast<size_t>(y * png.width + x)];
}

TEST(MapCommand, WritesThePictureAsAPngAllBandsOrOne) {
  testing_support::ScriptedMachine machine;
  put_log(machine);
  const CommandRun all = map_with(machine, {"--output", "all.png"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "all.png: the map of 3 squares worked\n");
  EXPECT_EQ(all.err, "");
  const testing_support::PngPixels png = testing_support::read_png(machine.read_file("all.png"));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 350);

  // The scene as the log gives it: KP20 and JO99 on 2 m, JO79 on 70 cm.
  contest::MapScene scene{"JO89SJ", {}, std::nullopt, ""};
  scene.bands.resize(2);
  scene.bands[0].band = 144;
  scene.bands[0].squares = {{"JO99", 1}, {"KP20", 1}};
  scene.bands[1].band = 420;
  scene.bands[1].squares = {{"JO79", 1}};
  const uint32_t two_metres = rgb(contest::band_style(144).colour);
  const uint32_t seventy_cm = rgb(contest::band_style(420).colour);
  EXPECT_EQ(square_colour(png, scene, "KP20"), two_metres);
  EXPECT_EQ(square_colour(png, scene, "JO99"), two_metres);
  EXPECT_EQ(square_colour(png, scene, "JO79"), seventy_cm);
  EXPECT_EQ(square_colour(png, scene, "JO50"), rgb(0));
  // Every pixel one of the sixteen colours.
  for (const uint32_t pixel : png.rgb) {
    ASSERT_TRUE(std::ranges::any_of(platform::kClassicPalette.begin(),
                                    platform::kClassicPalette.end(), [&](const platform::Rgb& c) {
                                      return pixel == static_cast<uint32_t>(c.red << 16 |
                                                                            c.green << 8 | c.blue);
                                    }));
  }

  const CommandRun one = map_with(machine, {"--band=432", "--output", "70cm.png"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, "70cm.png: the map of 1 square worked on 70cm\n");
  const testing_support::PngPixels band = testing_support::read_png(machine.read_file("70cm.png"));
  scene.shown_band = 420;
  EXPECT_EQ(square_colour(band, scene, "KP20"), rgb(0));
  EXPECT_EQ(square_colour(band, scene, "JO79"), seventy_cm);

  const CommandRun piped = map_with(machine, {"--output", "-"});
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, machine.read_file("all.png"));
  EXPECT_EQ(piped.err, "-: the map of 3 squares worked\n");
}

TEST(MapCommand, EveryErrorIsOneLineAndStatusOne) {
  testing_support::ScriptedMachine machine;
  put_log(machine);
  const struct {
    const char* what;
    std::vector<std::string_view> args;
    const char* error;
  } cases[] = {
      {"no output", {}, "map needs --output FILE.png\n"},
      {"a band that is no number",
       {"--output", "m.png", "--band", "2m"},
       "zepran map: --band takes the band's MHz (144, 432 ...)\n"},
      {"a band off the log's range",
       {"--output", "m.png", "--band", "50000"},
       "zepran map: --band takes the band's MHz (144, 432 ...)\n"},
      {"an export's option",
       {"--output", "m.png", "--date", "2026-09-05"},
       "option '--date' belongs to zepran export\n"},
      {"a screen's option",
       {"--output", "m.png", "--rig", "2"},
       "option '--rig' is not an option of map\n"},
      {"the log itself",
       {"--output", "QTHREC.REC"},
       "zepran map: QTHREC.REC is a file of the program: choose another name\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run = map_with(machine, c.args);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.err, c.error) << c.what;
  }
  EXPECT_EQ(machine.read_file("QTHREC.REC"), contest::log_of(kLog));

  testing_support::ScriptedMachine empty;
  const CommandRun no_log = map_with(empty, {"--output", "m.png"});
  EXPECT_EQ(no_log.status, 1);
  EXPECT_EQ(no_log.err, "zepran map: QTHREC.REC cannot be read\n");
}

}  // namespace
}  // namespace command_line
