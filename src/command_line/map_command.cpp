#include "command_line/map_command.hpp"

#include <charconv>

#include "contest/exchange/exchange_export.hpp"
#include "contest/log/amateur_bands.hpp"
#include "contest/log/calls.hpp"
#include "contest/log/log_reader.hpp"
#include "contest/map/band_style.hpp"
#include "contest/map/map_picture.hpp"
#include "geodesy/locator.hpp"
#include "platform/letter_case.hpp"
#include "platform/png/png_image.hpp"
#include "station/config_file.hpp"
#include "station/program_files.hpp"

namespace command_line {
namespace {

constexpr station::Language kEnglish = 0;
constexpr std::string_view kStandardOutput = "-";

std::optional<uint16_t> band_given(const std::string& text) {
  int mhz = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mhz);
  if (error != std::errc() || end != text.data() + text.size() || mhz < contest::kLowestLoggedMhz ||
      mhz > contest::kHighestLoggedMhz) {
    return std::nullopt;
  }
  return contest::dupe_band(static_cast<uint16_t>(mhz));
}

std::string squares_in(const contest::MapScene& scene) {
  const size_t squares = contest::shown_squares(scene).size();
  return std::to_string(squares) + (squares == 1 ? " square" : " squares");
}

}  // namespace

int run_map_command(const MapArguments& arguments, const platform::Files& files,
                    platform::FileSystem& file_system, std::ostream& out, std::ostream& err) {
  const auto fail = [&err](const std::string& problem) {
    err << "zepran map: " << problem << '\n';
    return 1;
  };
  contest::MapScene scene;
  if (arguments.band) {
    scene.shown_band = band_given(*arguments.band);
    if (!scene.shown_band) return fail("--band takes the band's MHz (144, 432 ...)");
  }
  station::ConfigFile config(files, file_system);
  if (config.open()) {
    scene.home_locator =
        platform::upper_cased(config.read(station::ConfigField::qth_locator).value_or(""));
  }
  contest::LogReader log(file_system);
  if (!log.open(files.path_of(station::kLogName))) {
    return fail(std::string(station::kLogName) + " cannot be read");
  }
  scene.bands = contest::aids_index_of(log, geo::locator_centre(scene.home_locator)).band_work();

  platform::Raster raster(platform::kEgaSize);
  contest::draw_map_picture(raster, scene, kEnglish);
  const std::string png = platform::png_image(raster);
  if (png.empty()) return fail("the picture cannot be encoded");

  const std::string& name = *arguments.output;
  if (name == kStandardOutput) {
    out << png << std::flush;
    if (!out) return fail("standard output cannot be written");
  } else {
    const std::filesystem::path path = files.path_of(name);
    if (station::is_program_file(files, path)) {
      return fail(name + " is a file of the program: choose another name");
    }
    platform::TextWriter writer(file_system);
    if (writer.create(path)) {
      writer.write(png);
      writer.close();
    }
    if (writer.fault() != platform::WriteFault::none) {
      return fail(name + " cannot be written (" +
                  contest::write_fault_text(writer.fault(), kEnglish) + ")");
    }
  }
  (name == kStandardOutput ? err : out)
      << name << ": the map of " << squares_in(scene) << " worked"
      << (scene.shown_band ? " on " + contest::band_style(*scene.shown_band).name : std::string())
      << '\n';
  return 0;
}

}  // namespace command_line
