#include "station/config_file.hpp"

#include <gtest/gtest.h>

#include "support/scripted_machine.hpp"

namespace station {
namespace {

using testing_support::config_image;
using testing_support::config_with_colours;
using testing_support::ScriptedMachine;

struct Loaded {
  StationSettings settings;
  uint8_t attribute;
};

Loaded load(ScriptedMachine& machine) {
  ConfigFile config(machine.files, machine.file_system);
  Loaded loaded{};
  load_station_settings(config, loaded.settings, machine.screen);
  loaded.attribute = machine.screen.attribute();
  return loaded;
}

TEST(StationSettings, MissingFileGivesDefaultsAndCreatesNothing) {
  ScriptedMachine machine;
  const auto loaded = load(machine);
  EXPECT_EQ(loaded.settings.text_colour, 14);
  EXPECT_EQ(loaded.settings.background_colour, 1);
  EXPECT_EQ(loaded.settings.field_colour, 4);
  EXPECT_TRUE(is_english(loaded.settings.language));
  EXPECT_EQ(loaded.attribute, 0x1E);  // yellow on blue
  EXPECT_FALSE(machine.files.exists(kConfigFileName));
}

TEST(StationSettings, ValuesAreUsedUnchecked) {
  const struct {
    const char *text, *background, *field, *language;
    int16_t want_text, want_background, want_field;
    bool english;
  } cases[] = {
      {"15", "2", "5", "1", 15, 2, 5, false},
      {"20", "7", "0", "0", 20, 7, 0, true},      // out of the form's range: used as it is
      {"100", "9", "12", "3", 10, 9, 12, false},  // only two characters count
  };
  for (const auto& c : cases) {
    ScriptedMachine machine;
    machine.write_file(kConfigFileName,
                       config_with_colours(c.text, c.background, c.field, c.language));
    const auto loaded = load(machine);
    EXPECT_EQ(loaded.settings.text_colour, c.want_text) << c.text;
    EXPECT_EQ(loaded.settings.background_colour, c.want_background) << c.background;
    EXPECT_EQ(loaded.settings.field_colour, c.want_field) << c.field;
    EXPECT_EQ(is_english(loaded.settings.language), c.english) << c.language;
  }
}

TEST(StationSettings, ShortFilesAndEmptyRecordsKeepTheDefaults) {
  ScriptedMachine machine;
  // Records 0-14 only, with an empty background record: text colour from the
  // file, every other setting its default.
  std::vector<std::string> records(13, "");
  records.push_back("11");
  records.push_back("");
  machine.write_file(kConfigFileName, config_image(records) + "junk");
  const auto loaded = load(machine);
  EXPECT_EQ(loaded.settings.text_colour, 11);
  EXPECT_EQ(loaded.settings.background_colour, 1);
  EXPECT_EQ(loaded.settings.field_colour, 4);
  EXPECT_TRUE(is_english(loaded.settings.language));
}

TEST(ConfigFile, InAReadOnlyFolderTheFileIsStillReadButNotWritten) {
  ScriptedMachine machine;
  machine.write_file(kConfigFileName, config_with_colours("15", "2", "5", "1"));
  machine.file_system.make_read_only();
  const auto loaded = load(machine);
  EXPECT_EQ(loaded.settings.text_colour, 15);
  EXPECT_FALSE(is_english(loaded.settings.language));

  ConfigFile config(machine.files, machine.file_system);
  StationSettings settings;
  EXPECT_TRUE(open_config_file(config, settings));
  EXPECT_FALSE(settings.config_missing) << "so no warning that the configuration is missing";
  EXPECT_EQ(config.read(ConfigField::background_colour), "2");
  EXPECT_FALSE(config.write(ConfigField::call_sign, "SM5XYZ"));
}

TEST(ConfigFile, NewFileHasSeventeenRecords) {
  ScriptedMachine machine;
  ConfigFile config(machine.files, machine.file_system);
  StationSettings settings;
  EXPECT_FALSE(open_config_file(config, settings));
  EXPECT_TRUE(settings.config_missing);
  ASSERT_TRUE(create_config_file(config, settings));
  EXPECT_FALSE(settings.config_missing);
  EXPECT_EQ(settings.text_colour, 14);  // the settings in memory stay as they were
  const std::string bytes = machine.read_file(kConfigFileName);
  ASSERT_EQ(bytes.size(), 1173u);
  const std::vector<std::string> last = {"62", "14", "1", "4", "0"};
  for (int n = 0; n < kConfigFieldCount; ++n) {
    EXPECT_EQ(config.read(static_cast<ConfigField>(n)), n < 12 ? "" : last[n - 12]) << n;
  }
}

TEST(ConfigFile, FieldsAreRewrittenInPlace) {
  ScriptedMachine machine;
  ConfigFile config(machine.files, machine.file_system);
  ASSERT_TRUE(config.create());
  EXPECT_TRUE(config.write(ConfigField::call_sign, "SM5XYZ"));
  EXPECT_TRUE(config.write(ConfigField::address, std::string(80, 'a')));
  EXPECT_EQ(config.read(ConfigField::call_sign), "SM5XYZ");
  EXPECT_EQ(config.read(ConfigField::address), std::string(68, 'a'));
  EXPECT_EQ(config.read(ConfigField::page_length), "62");
  EXPECT_EQ(machine.read_file(kConfigFileName).size(), 1173u);
}

TEST(ConfigFile, DamagedLengthBytesReadAsTheCapacity) {
  ScriptedMachine machine;
  std::string bytes = config_with_colours("14", "1", "4", "0");
  bytes[0] = static_cast<char>(200);
  machine.write_file(kConfigFileName, bytes);
  ConfigFile config(machine.files, machine.file_system);
  ASSERT_TRUE(config.open());
  EXPECT_EQ(config.read(ConfigField::operator_name)->size(), 68u);
}

TEST(ConfigSmallNumber, OneOrTwoCharacters) {
  EXPECT_EQ(config_small_number("7"), 7);
  EXPECT_EQ(config_small_number("14"), 14);
  EXPECT_EQ(config_small_number("100"), 10);
}

}  // namespace
}  // namespace station
