#pragma once

// The modes of emission a log holds, and what each is in the exchange files:
// one table, so that the editor, the rig and the three writers agree.

#include <optional>
#include <string>
#include <string_view>

namespace contest {

enum class ModeClass { phone, cw, digital, image };

// How the mode's report is written, and so where a typed report ends and
// its serial begins.
enum class ReportShape {
  two_digits,    // RS: 59
  three_digits,  // RST or RSV: 599, 595
  signed_db,     // a sign and up to two digits: -10, +05
};

struct Mode {
  ModeClass mode_class;
  ReportShape report;
  int edi_code;                        // REG1TEST's mode code; 0 for none of its modes
  std::string_view cabrillo;           // the QSO line's mode: CW, PH, FM, RY or DG
  std::string_view cabrillo_category;  // CATEGORY-MODE: CW, SSB, FM, RTTY or DIGI
  std::string_view adif;               // ADIF's mode; empty for a mode ADIF does not know
  bool adif_submode;                   // the logged name is ADIF's submode of that mode
};

// The mode of a name as the log holds it, upper case (USB, PSK31, FT4); a
// name the table does not know is a digital mode of two-digit reports
// without an ADIF name.
const Mode& mode_of(std::string_view logged);

// The report a QSO of the shape usually gets (59, 599); none for signed dB
// reports, which are measured, not given.
std::string_view usual_report(ReportShape shape);

// The mode a Hamlib mode name logs as: USB and LSB are SSB, CW and CWR are
// CW, the packet modes PKT; nothing for a mode without one.
std::optional<std::string> mode_of_rig_mode(std::string_view rig_mode);

}  // namespace contest
