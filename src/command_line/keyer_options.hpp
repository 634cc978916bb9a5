#pragma once

// The keyer of the command line: CW by cwdaemon (--cw cwdaemon[:HOST[:PORT]],
// port 6789 when none is given) or by the rig's own keyer (--cw rig), and
// how voice messages key the transmitter (--ptt rig, or --ptt vox: no PTT at
// all); remembered for the next start in ZEPRAN.CW, a setting of the log
// folder and the user's, as the lines "cw cwdaemon:HOST:PORT" or "cw rig"
// and "ptt rig" or "ptt vox". --cw none forgets it.

#include <optional>
#include <string>
#include <vector>

#include "command_line/udp_options.hpp"
#include "platform/files/files.hpp"
#include "station/program_files.hpp"

namespace command_line {

using station::kKeyerFileName;

inline constexpr std::string_view kCwdaemonPort = "6789";

// Where CW goes: cwdaemon at its address, or the rig's keyer.
struct CwKeyer {
  bool by_rig = false;
  UdpAddress cwdaemon;  // when not by the rig
  bool operator==(const CwKeyer&) const = default;
};

struct KeyerSettings {
  std::optional<CwKeyer> cw;  // none: no CW keyer
  bool ptt_by_rig = false;    // else VOX
  bool operator==(const KeyerSettings&) const = default;
};

struct KeyerOptions {
  std::optional<CwKeyer> cw;       // --cw given
  std::optional<bool> ptt_by_rig;  // --ptt given
  bool forget = false;             // --cw none
  std::string error;               // empty when fine
};

// The options as the command line gave them (nothing when not given), checked.
KeyerOptions keyer_options(const std::optional<std::string>& cw,
                           const std::optional<std::string>& ptt);

// The keyer to use: the remembered one with what the options give in its
// place, which is then remembered; none after --cw none, which forgets it.
// A problem with the file is said in warning, and there is then no keyer.
KeyerSettings choose_keyer(const platform::Files& files, const KeyerOptions& options,
                           std::string& warning);

}  // namespace command_line
