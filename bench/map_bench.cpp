// The map of worked squares on a full log: the picture drawn afresh (the
// bands' figures taken from the aids' index, the raster drawn) beside the
// title's largest frame, in interleaved passes; the bytes a map costs the
// terminal in half blocks and in sixel; and a key's echo in the editor's
// locator field, where each key checks whether its square is new, beside
// one in the received report's field, which checks nothing.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_log.hpp"
#include "bench/editor_child.hpp"
#include "bench/figures.hpp"
#include "bench/machine_child.hpp"
#include "contest/log/log_reader.hpp"
#include "contest/log/qso_log.hpp"
#include "contest/log/qso_test_records.hpp"
#include "contest/map/map_lines.hpp"
#include "contest/map/map_picture.hpp"
#include "geodesy/locator.hpp"
#include "platform/files/posix_file_system.hpp"
#include "platform/half_blocks.hpp"
#include "shell/title_sequence.hpp"
#include "support/fresh_directory.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kPasses = 7;
constexpr int kDrawsAPass = 5;
constexpr int kEchoPasses = 5;
constexpr int kKeys = 40;
constexpr const char* kHome = "JO89XJ";
constexpr contest::LogVariant kVhf = {2, false};
constexpr int kStartQuietMs = 1500;
constexpr int kKeyQuietMs = 300;
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kDelete = "\x7f";
constexpr std::string_view kEsc = "\x1b";
// A terminal's answer to the attributes query: a VT220 with sixel graphics (4).
constexpr std::string_view kSixelTerminal = "\x1b[?62;4c";

contest::AidsIndex index_of_log(const fs::path& log) {
  platform::PosixFileSystem file_system;
  contest::LogReader reader(file_system);
  bench::check(reader.open(log), "cannot read the log");
  return contest::aids_index_of(reader, geo::locator_centre(kHome));
}

// The map as the editor draws it when the log has changed.
void draw_map(platform::Raster& raster, const contest::AidsIndex& index) {
  const contest::MapScene scene{kHome, index.band_work(), 144, "JO79LL"};
  contest::draw_map_picture(raster, scene, 0);
}

// The map of another band, the log's bands counted already: Tab on the map.
void draw_other_band(platform::Raster& raster, const contest::MapScene& counted) {
  contest::MapScene scene = counted;
  scene.shown_band = 420;
  contest::draw_map_picture(raster, scene, 0);
}

// The second globe of the title, the largest it draws at once.
void draw_title_frame(platform::Raster& raster) {
  raster.clear();
  shell::TitleScale scale = shell::title_scale(raster);
  scale.k = 2;
  scale.size = 4;
  raster.move_to({scale.cx, scale.cy});
  shell::draw_globe(raster, scale);
}

// The map shown on the real terminal of a child once a key comes, until
// the next; the bytes it sends for it. A terminal that says it has sixel
// graphics gets them, one that does not answer half blocks.
size_t map_bytes(const fs::path& dir, bool sixel) {
  auto child = bench::machine_child(dir, [dir](platform::TerminalMachine& machine, int) {
    const contest::AidsIndex index = index_of_log(dir / contest::kLogName);
    machine.terminal.read_key();
    platform::Raster* raster = machine.graphics.open();
    if (raster == nullptr) return 1;
    const contest::MapScene scene{kHome, index.band_work(), 144, "JO79LL"};
    contest::draw_map_picture(*raster, scene, 0, machine.graphics.dot());
    const std::vector<std::string> lines = contest::map_lines(scene, 0);
    const int first_row = platform::kRows - static_cast<int>(lines.size()) + 1;
    for (size_t i = 0; i < lines.size(); ++i) {
      machine.page.go_to(1, first_row + static_cast<int>(i));
      machine.page.write(lines[i]);
    }
    machine.graphics.show_page_below(first_row);
    machine.terminal.read_key();
    machine.graphics.close();
    return 0;
  });
  if (sixel) {
    child.drain(kKeyQuietMs);
    child.type(kSixelTerminal);
  }
  child.drain(kStartQuietMs);
  child.type(" ");
  const size_t bytes = child.drain(kStartQuietMs).size();
  child.type(" ");
  bench::check(child.finish() == 0, "the map was not shown");
  return bytes;
}

struct Echoes {
  double report_field_ms;   // a key in the received report: no square checked
  double locator_field_ms;  // a key in the locator, its square checked
};

// The editor on the full log: a QSO typed up to the received report, keys
// typed and rubbed out there, then in the locator field.
Echoes key_echoes(const fs::path& dir) {
  auto child = bench::editor_child(dir, kVhf, kHome);
  bench::KeyReports reports(child);
  reports.type("n");  // the old log is kept
  for (const std::string_view field : {"", "AB1CDE", "1230", "599"}) {
    reports.type(std::string(field) + std::string(kEnter));
  }
  const auto echo_of = [&](std::string_view stem, std::string_view key) {
    reports.type(stem);
    std::vector<double> echoes;
    for (int i = 0; i < kKeys; ++i) {
      echoes.push_back(reports.type(key));
      reports.type(kDelete);
    }
    std::sort(echoes.begin(), echoes.end());
    return echoes[echoes.size() / 2];
  };
  Echoes found{};
  found.report_field_ms = echo_of("57", "9");
  reports.type(std::string(kEnter));
  // Each 9 makes a square of the locator, checked against the log.
  found.locator_field_ms = echo_of("JO8", "9");
  child.type(kEsc);
  child.type(kEsc);
  bench::check(child.finish() == 0, "the editor on the pseudo-terminal failed");
  return found;
}

}  // namespace

int main() try {
  const fs::path dir = testing_support::fresh_directory("zepran-map-bench-");
  std::mt19937 generator(20240601);
  std::vector<contest::QsoRecord> log(contest::kMaxLogRecords);
  for (auto& record : log) record = bench::random_qso(generator);
  bench::write_file(dir / contest::kLogName, contest::log_of(log));
  const contest::AidsIndex index = index_of_log(dir / contest::kLogName);

  bench::Figures figures;
  platform::Raster raster(platform::kEgaSize);
  const contest::MapScene counted{kHome, index.band_work(), 144, "JO79LL"};
  for (int pass = 0; pass < kPasses; ++pass) {
    const double other_band_ms = bench::milliseconds_of([&] {
                                   for (int i = 0; i < kDrawsAPass; ++i) {
                                     draw_other_band(raster, counted);
                                   }
                                 }) /
                                 kDrawsAPass;
    const double map_ms = bench::milliseconds_of([&] {
                            for (int i = 0; i < kDrawsAPass; ++i) draw_map(raster, index);
                          }) /
                          kDrawsAPass;
    const double title_ms = bench::milliseconds_of([&] {
                              for (int i = 0; i < kDrawsAPass; ++i) draw_title_frame(raster);
                            }) /
                            kDrawsAPass;
    // Each drawn and made into the cells of half blocks, as a terminal without sixel shows it.
    const double map_shown_ms = bench::milliseconds_of([&] {
                                  for (int i = 0; i < kDrawsAPass; ++i) {
                                    draw_map(raster, index);
                                    platform::half_block_cells(raster);
                                  }
                                }) /
                                kDrawsAPass;
    const double title_shown_ms = bench::milliseconds_of([&] {
                                    for (int i = 0; i < kDrawsAPass; ++i) {
                                      draw_title_frame(raster);
                                      platform::half_block_cells(raster);
                                    }
                                  }) /
                                  kDrawsAPass;
    figures.add("map_draw_ms", map_ms);
    figures.add("title_frame_ms", title_ms);
    // The goal is at most 2 (and map_draw_ms at most 30).
    figures.add("map_per_title_frame", map_ms / title_ms);
    figures.add("map_of_another_band_ms", other_band_ms);
    figures.add("map_of_another_band_per_title_frame", other_band_ms / title_ms);
    figures.add("map_in_half_blocks_ms", map_shown_ms);
    figures.add("title_frame_in_half_blocks_ms", title_shown_ms);
    figures.add("map_per_title_frame_in_half_blocks", map_shown_ms / title_shown_ms);
  }
  for (int pass = 0; pass < kEchoPasses; ++pass) {
    const Echoes echoes = key_echoes(dir);
    figures.add("key_echo_ms_report_field", echoes.report_field_ms);
    figures.add("key_echo_ms_locator_field_square_checked", echoes.locator_field_ms);
    // The goal is at most 1.1.
    figures.add("key_echo_square_checked_per_not",
                echoes.locator_field_ms / echoes.report_field_ms);
    bench::write_file(dir / contest::kLogName, contest::log_of(log));
  }
  bench::print_value("log_qsos", static_cast<double>(log.size()));
  bench::print_value("map_bytes_half_blocks", static_cast<double>(map_bytes(dir, false)));
  bench::print_value("map_bytes_sixel", static_cast<double>(map_bytes(dir, true)));
  figures.print();
  fs::remove_all(dir);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "map_bench: %s\n", error.what());
  return 1;
}
