#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.hpp"
#include "platform/files/files.hpp"
#include "platform/text_page.hpp"
#include "station/station_settings.hpp"

namespace station {

// The seventeen records of ZEPRAN.CNF, in file order.
enum class ConfigField : uint8_t {
  operator_name,
  call_sign,
  address,
  qth_locator,
  hf_rig,
  hf_antenna,
  vhf_rig,
  vhf_antenna,
  uhf_rig,
  uhf_antenna,
  shf_rig,
  shf_antenna,
  page_length,
  text_colour,
  background_colour,
  field_colour,
  language,
};

// The rig and the antenna of band class 1 HF, 2 VHF, 3 UHF or 4 SHF.
constexpr ConfigField rig_field(int band_class) {
  return static_cast<ConfigField>(2 * band_class + 2);
}
constexpr ConfigField antenna_field(int band_class) {
  return static_cast<ConfigField>(2 * band_class + 3);
}

inline constexpr int kConfigFieldCount = 17;
inline constexpr int kConfigRecordSize = 69;  // a length byte and 68 characters
inline constexpr std::string_view kConfigFileName = "ZEPRAN.CNF";

// ZEPRAN.CNF: seventeen counted-string records of 69 bytes, rewritten in place.
class ConfigFile {
 public:
  ConfigFile(const platform::Files& files, platform::FileSystem& file_system)
      : files_(files), file_system_(file_system) {}

  // (Re)opens the file for reading and writing, or for reading only when it
  // cannot be written; false when it cannot be opened.
  bool open();
  void close() { file_.close(); }
  bool is_open() const { return file_.is_open(); }
  // Creates (or truncates) the file with the records of a new file, on the
  // disk, and keeps it open; when that fails, no file is left.
  bool create();

  // The record's text, or nothing when the file is not open or too short to hold it.
  // A length byte above 68 reads as 68 characters.
  std::optional<std::string> read(ConfigField field);
  // Rewrites the whole record, true once it is on the disk; a longer text is
  // cut to 68 characters.
  bool write(ConfigField field, std::string_view text);

 private:
  bool write_record(ConfigField field, std::string_view text);

  const platform::Files& files_;
  platform::FileSystem& file_system_;
  platform::FileHandle file_;
};

// The file's own number conversion: one character is that digit, otherwise the
// first two characters read as two digits and the rest is ignored ("100" is 10).
// Characters are not checked, so "2A" gives 37, as the file's readers always did.
int16_t config_small_number(std::string_view text);

// Start-up: opens the file (it then stays open) and fills the colours and the
// language; a missing file, a missing record or an empty record keeps that
// setting's default. Then sets the screen's background and text colour.
void load_station_settings(ConfigFile& config, StationSettings& settings,
                           platform::TextPage& screen);

// The contest menu's (re)open: records whether the file exists.
bool open_config_file(ConfigFile& config, StationSettings& settings);
void close_config_file(ConfigFile& config);
// The configuration form's creation of a missing file.
bool create_config_file(ConfigFile& config, StationSettings& settings);

}  // namespace station
