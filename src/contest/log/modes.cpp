#include "contest/log/modes.hpp"

#include <array>
#include <utility>

namespace contest {
namespace {

using enum ModeClass;
using enum ReportShape;

struct CabrilloNames {
  std::string_view qso, category;
};

// Cabrillo names the class (phone, CW, data), except for FM and RTTY.
constexpr CabrilloNames cabrillo_names(ModeClass mode_class) {
  switch (mode_class) {
    case phone:
      return {"PH", "SSB"};
    case cw:
      return {"CW", "CW"};
    case digital:
    case image:
      break;
  }
  return {"DG", "DIGI"};
}

constexpr Mode mode(ModeClass mode_class, ReportShape report, int edi_code, std::string_view adif,
                    bool adif_submode = false, CabrilloNames own = {}) {
  const CabrilloNames cabrillo = own.qso.empty() ? cabrillo_names(mode_class) : own;
  return {mode_class, report, edi_code, cabrillo.qso, cabrillo.category, adif, adif_submode};
}

struct Row {
  std::string_view name;
  Mode mode;
};

// The modes by the name the log holds; ADIF 3.1.4's name where it has one.
// Reports: two digits in phone, digital voice and FSK441; three in CW, the
// text modes and SSTV (RSV); a sign and two digits in the modes that report
// in dB.
constexpr std::array kModes = {
    Row{"SSB", mode(phone, two_digits, 1, "SSB")},
    Row{"USB", mode(phone, two_digits, 1, "SSB", true)},
    Row{"LSB", mode(phone, two_digits, 1, "SSB", true)},
    Row{"AM", mode(phone, two_digits, 5, "AM")},
    Row{"FM", mode(phone, two_digits, 6, "FM", false, {"FM", "FM"})},
    Row{"CW", mode(cw, three_digits, 2, "CW")},
    Row{"RTTY", mode(digital, three_digits, 7, "RTTY", false, {"RY", "RTTY"})},
    Row{"PSK", mode(digital, three_digits, 0, "PSK")},
    Row{"PSK2K", mode(digital, three_digits, 0, "PSK2K")},
    Row{"SSTV", mode(image, three_digits, 8, "SSTV")},
    Row{"ATV", mode(image, two_digits, 9, "ATV")},
    Row{"FAX", mode(image, two_digits, 0, "FAX")},
    Row{"FT4", mode(digital, signed_db, 0, "MFSK", true)},
    Row{"JS8", mode(digital, signed_db, 0, "MFSK", true)},
    Row{"Q65", mode(digital, signed_db, 0, "MFSK", true)},
    Row{"FST4", mode(digital, signed_db, 0, "MFSK", true)},
    Row{"ARDOP", mode(digital, three_digits, 0, "ARDOP")},
    Row{"C4FM", mode(digital, two_digits, 0, "C4FM")},
    Row{"CHIP", mode(digital, three_digits, 0, "CHIP")},
    Row{"CLO", mode(digital, three_digits, 0, "CLO")},
    Row{"CONTESTI", mode(digital, three_digits, 0, "CONTESTI")},
    Row{"DIGITALVOICE", mode(digital, two_digits, 0, "DIGITALVOICE")},
    Row{"DOMINO", mode(digital, three_digits, 0, "DOMINO")},
    Row{"DSTAR", mode(digital, two_digits, 0, "DSTAR")},
    Row{"FSK441", mode(digital, two_digits, 0, "FSK441")},
    Row{"FT8", mode(digital, signed_db, 0, "FT8")},
    Row{"HELL", mode(digital, three_digits, 0, "HELL")},
    Row{"ISCAT", mode(digital, signed_db, 0, "ISCAT")},
    Row{"JT4", mode(digital, signed_db, 0, "JT4")},
    Row{"JT6M", mode(digital, signed_db, 0, "JT6M")},
    Row{"JT9", mode(digital, signed_db, 0, "JT9")},
    Row{"JT44", mode(digital, signed_db, 0, "JT44")},
    Row{"JT65", mode(digital, signed_db, 0, "JT65")},
    Row{"MFSK", mode(digital, three_digits, 0, "MFSK")},
    Row{"MSK144", mode(digital, signed_db, 0, "MSK144")},
    Row{"MT63", mode(digital, three_digits, 0, "MT63")},
    Row{"OLIVIA", mode(digital, three_digits, 0, "OLIVIA")},
    Row{"OPERA", mode(digital, two_digits, 0, "OPERA")},
    Row{"PAC", mode(digital, three_digits, 0, "PAC")},
    Row{"PAX", mode(digital, three_digits, 0, "PAX")},
    Row{"PKT", mode(digital, three_digits, 0, "PKT")},
    Row{"Q15", mode(digital, two_digits, 0, "Q15")},
    Row{"QRA64", mode(digital, signed_db, 0, "QRA64")},
    Row{"ROS", mode(digital, three_digits, 0, "ROS")},
    Row{"RTTYM", mode(digital, three_digits, 0, "RTTYM")},
    Row{"T10", mode(digital, two_digits, 0, "T10")},
    Row{"THOR", mode(digital, three_digits, 0, "THOR")},
    Row{"THRB", mode(digital, three_digits, 0, "THRB")},
    Row{"TOR", mode(digital, three_digits, 0, "TOR")},
    Row{"V4", mode(digital, three_digits, 0, "V4")},
    Row{"VOI", mode(digital, two_digits, 0, "VOI")},
    Row{"WINMOR", mode(digital, three_digits, 0, "WINMOR")},
    Row{"WSPR", mode(digital, signed_db, 0, "WSPR")},
};

// The families whose members are ADIF's submodes of PSK: PSK31, BPSK63, QPSK125...
constexpr Mode kPskFamily = mode(digital, three_digits, 0, "PSK", true);
constexpr std::array<std::string_view, 3> kPskPrefixes = {"PSK", "BPSK", "QPSK"};

constexpr Mode kUnknown = mode(digital, two_digits, 0, "");

// Hamlib's mode names and the modes they log as.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kRigModes = {{
    {"USB", "SSB"},
    {"LSB", "SSB"},
    {"CW", "CW"},
    {"CWR", "CW"},
    {"FM", "FM"},
    {"FMN", "FM"},
    {"WFM", "FM"},
    {"AM", "AM"},
    {"AMN", "AM"},
    {"RTTY", "RTTY"},
    {"RTTYR", "RTTY"},
    {"PKTUSB", "PKT"},
    {"PKTLSB", "PKT"},
    {"PKTFM", "PKT"},
    {"PKTFMN", "PKT"},
    {"PKTAM", "PKT"},
}};

}  // namespace

const Mode& mode_of(std::string_view logged) {
  for (const auto& row : kModes) {
    if (row.name == logged) return row.mode;
  }
  for (const auto prefix : kPskPrefixes) {
    if (logged.size() > prefix.size() && logged.starts_with(prefix)) return kPskFamily;
  }
  return kUnknown;
}

std::string_view usual_report(ReportShape shape) {
  switch (shape) {
    case two_digits:
      return "59";
    case three_digits:
      return "599";
    case signed_db:
      break;
  }
  return {};
}

std::optional<std::string> mode_of_rig_mode(std::string_view rig_mode) {
  for (const auto& [hamlib, logged] : kRigModes) {
    if (hamlib == rig_mode) return std::string(logged);
  }
  return std::nullopt;
}

}  // namespace contest
