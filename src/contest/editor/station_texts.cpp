#include "contest/editor/station_texts.hpp"

#include <cstdio>
#include <cstdlib>

#include "contest/log/report_fields.hpp"
#include "platform/cp437.hpp"
#include "platform/program_version.hpp"
#include "station/bilingual.hpp"

namespace contest {
namespace {

constexpr station::Bilingual kRuns = {" runs ZEPRAN ", " kör ZEPRAN "};
constexpr station::Bilingual kHere = {", here ", ", här "};
constexpr station::Bilingual kRefused = {"Refused: ", "Nekad: "};
constexpr station::Bilingual kRefusedRuns = {" runs ", " kör "};
constexpr station::Bilingual kNewServer = {"New station server: QSOs sent",
                                           "Ny stationsserver: QSO sända"};
constexpr station::Bilingual kDeletedOn = {" was deleted on ", " raderades på "};
constexpr station::Bilingual kCorrectedOn = {" corrected on ", " rättad även på "};
constexpr station::Bilingual kToo = {" too", ""};
constexpr station::Bilingual kClock = {"Clock ", "Klockan "};
constexpr station::Bilingual kAhead = {" ahead of server", " före servern"};
constexpr station::Bilingual kBehind = {" behind server", " efter servern"};
constexpr station::Bilingual kSerial = {": serial ", ": löpnr "};
constexpr station::Bilingual kSentBy = {" sent by ", " sänt även av "};
constexpr station::Bilingual kStation = {"Station:", "Station:"};
constexpr station::Bilingual kNoServer = {" no server", " ingen server"};
constexpr station::Bilingual kPanelRefused = {" refused", " nekad"};
constexpr station::Bilingual kWaiting = {" waiting", " väntar"};
constexpr station::Bilingual kAlsoWorked = {"also worked on ", "även körd på "};
constexpr std::string_view kMiddleDot = "·";

template <class... Words>
struct Overloaded : Words... {
  using Words::operator()...;
};
template <class... Words>
Overloaded(Words...) -> Overloaded<Words...>;

}  // namespace

std::string clock_off_text(std::chrono::milliseconds off, station::Language language) {
  const station::ScreenTexts text(language);
  const auto seconds = std::abs(std::chrono::round<std::chrono::seconds>(off).count());
  const std::string amount = seconds < 1000   ? std::to_string(seconds) + " s"
                             : seconds < 6000 ? std::to_string(seconds / 60) + " min"
                                              : std::to_string(seconds / 3600) + " h";
  return text(kClock) + amount + text(off > std::chrono::milliseconds{0} ? kAhead : kBehind);
}

std::string station_told_text(const StationTold& told, station::Language language) {
  const station::ScreenTexts text(language);
  const std::string here(platform::kProgramVersion);
  return std::visit(Overloaded{
                        [&](const OtherVersion& other) {
                          return other.position + text(kRuns) + other.version + text(kHere) + here;
                        },
                        [&](const JoinRefused& refused) {
                          return text(kRefused) + refused.position + text(kRefusedRuns) +
                                 refused.version + text(kHere) + here;
                        },
                        [&](const NewServer&) { return text(kNewServer); },
                        [&](const DeletedThere& deleted) {
                          return deleted.call + text(kDeletedOn) + deleted.position;
                        },
                        [&](const CorrectedThere& corrected) {
                          return corrected.call + text(kCorrectedOn) + corrected.position +
                                 text(kToo);
                        },
                        [&](const ClockOff& clock) { return clock_off_text(clock.off, language); },
                        [&](const SerialClash& clash) {
                          return clash.band + text(kSerial) + serial_text(clash.serial) +
                                 text(kSentBy) + clash.position + text(kToo);
                        },
                    },
                    told);
}

std::string station_panel_text(const StationPanel& panel, station::Language language) {
  const station::ScreenTexts text(language);
  std::string row = text(kStation);
  switch (panel.state) {
    case StationPanel::State::no_server:
      row += text(kNoServer);
      break;
    case StationPanel::State::refused:
      row += text(kPanelRefused);
      break;
    case StationPanel::State::joined:
      for (const auto& [position, band_mhz] : panel.present) {
        row.append(" ").append(position).append(" ").append(std::to_string(band_mhz));
      }
      break;
  }
  if (panel.waiting > 0) {
    row.append(" ")
        .append(platform::cp437::from_utf8(kMiddleDot))
        .append(" ")
        .append(std::to_string(panel.waiting))
        .append(text(kWaiting));
  }
  return row;
}

std::string also_worked_text(const AlsoWorked& worked, station::Language language) {
  const std::chrono::hh_mm_ss clock(worked.time -
                                    std::chrono::floor<std::chrono::days>(worked.time));
  char time[8];
  std::snprintf(time, sizeof time, "%02d.%02d", static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()));
  return station::in_language(language, kAlsoWorked) + worked.position + " " + time;
}

}  // namespace contest
