#include "station/config_file.hpp"

#include <algorithm>
#include <array>

namespace station {
namespace {

using Record = std::array<uint8_t, kConfigRecordSize>;

long offset_of(ConfigField field) {
  return static_cast<long>(field) * kConfigRecordSize;
}

}  // namespace

bool ConfigFile::open() {
  const auto path = files_.path_of(kConfigFileName);
  file_ = platform::FileHandle::open_existing(file_system_, path);
  // In a read-only folder the settings still count; writing then fails.
  if (!file_.is_open()) file_ = platform::FileHandle::open_for_reading(file_system_, path);
  return file_.is_open();
}

bool ConfigFile::create() {
  file_ = platform::FileHandle::create_or_truncate(file_system_, files_.path_of(kConfigFileName));
  if (!file_.is_open()) return false;
  static constexpr std::array<std::string_view, kConfigFieldCount> kNewFile = {
      "", "", "", "", "", "", "", "", "", "", "", "", "62", "14", "1", "4", "0"};
  bool written = true;
  for (int n = 0; n < kConfigFieldCount && written; ++n) {
    written = write_record(static_cast<ConfigField>(n), kNewFile[n]);
  }
  if (written && file_.sync_data()) return true;
  // A part of a file would hide that the configuration is missing.
  file_.close();
  file_system_.remove(files_.path_of(kConfigFileName));
  return false;
}

std::optional<std::string> ConfigFile::read(ConfigField field) {
  Record record{};
  if (!file_.read_at(offset_of(field), record)) return std::nullopt;
  const size_t length = std::min<size_t>(record[0], kConfigRecordSize - 1);
  return std::string(reinterpret_cast<const char*>(record.data() + 1), length);
}

bool ConfigFile::write(ConfigField field, std::string_view text) {
  return write_record(field, text) && file_.sync_data();
}

bool ConfigFile::write_record(ConfigField field, std::string_view text) {
  Record record{};  // the bytes after the text are written as zeros
  const size_t length = std::min<size_t>(text.size(), kConfigRecordSize - 1);
  record[0] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, record.begin() + 1);
  return file_.write_at(offset_of(field), record);
}

int16_t config_small_number(std::string_view text) {
  if (text.empty()) return 0;
  if (text.size() == 1) return static_cast<int16_t>(text[0] - '0');
  return static_cast<int16_t>(10 * (text[0] - '0') + (text[1] - '0'));
}

void load_station_settings(ConfigFile& config, StationSettings& settings,
                           platform::TextPage& screen) {
  if (config.open()) {
    const auto load = [&config](ConfigField field, auto& setting) {
      const auto text = config.read(field);
      if (text && !text->empty()) {
        setting =
            static_cast<std::remove_reference_t<decltype(setting)>>(config_small_number(*text));
      }
    };
    load(ConfigField::text_colour, settings.text_colour);
    load(ConfigField::background_colour, settings.background_colour);
    load(ConfigField::field_colour, settings.field_colour);
    load(ConfigField::language, settings.language);
  }
  screen.set_background(settings.background_colour);
  screen.set_text_colour(settings.text_colour);
}

bool open_config_file(ConfigFile& config, StationSettings& settings) {
  const bool opened = config.open();
  settings.config_missing = !opened;
  return opened;
}

void close_config_file(ConfigFile& config) {
  config.close();
}

bool create_config_file(ConfigFile& config, StationSettings& settings) {
  const bool created = config.create();
  if (created) settings.config_missing = false;
  return created;
}

}  // namespace station
