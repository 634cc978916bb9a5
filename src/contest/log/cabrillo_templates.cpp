#include "contest/log/cabrillo_templates.hpp"

#include <algorithm>
#include <array>

namespace contest {
namespace {

// The published template's columns: rst 3 wide, exch and grid 6 wide.
constexpr size_t kRstWidth = 3, kExchangeWidth = 6;

constexpr std::array<CabrilloColumn, 3> kReportSerialGrid = {{
    {CabrilloField::rst, kRstWidth},
    {CabrilloField::serial, kExchangeWidth},
    {CabrilloField::grid, kExchangeWidth},
}};
constexpr std::array<CabrilloColumn, 1> kGrid = {{{CabrilloField::grid, kExchangeWidth}}};
constexpr std::array<CabrilloColumn, 1> kRst = {{{CabrilloField::rst, kRstWidth}}};

const CabrilloTemplate kGeneric{kReportSerialGrid, 6};
const CabrilloTemplate kFourCharacterGrid{kGrid, 4};
const CabrilloTemplate kSixCharacterGrid{kGrid, 6};
const CabrilloTemplate kReportOnly{kRst, 6};

struct ContestTemplate {
  std::string_view contest;
  const CabrilloTemplate* form;
};

const std::array<ContestTemplate, 8> kContests = {{
    {"ARRL-VHF-JAN", &kFourCharacterGrid},
    {"ARRL-VHF-JUN", &kFourCharacterGrid},
    {"ARRL-VHF-SEP", &kFourCharacterGrid},
    {"ARRL-UHF-AUG", &kFourCharacterGrid},
    {"CQ-VHF", &kFourCharacterGrid},
    {"ARRL-222", &kSixCharacterGrid},
    {"ARRL-10-GHZ", &kSixCharacterGrid},
    {"ARRL-EME", &kReportOnly},
}};

}  // namespace

size_t CabrilloTemplate::position_of(CabrilloField field) const {
  const auto found =
      std::ranges::find_if(exchange, [field](const CabrilloColumn& c) { return c.field == field; });
  return static_cast<size_t>(found - exchange.begin());
}

const CabrilloTemplate& cabrillo_template(std::string_view contest_id) {
  for (const auto& [contest, form] : kContests) {
    if (contest == contest_id) return *form;
  }
  return kGeneric;
}

}  // namespace contest
