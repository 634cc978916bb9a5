#include "command_line/keyer_options.hpp"

#include <string_view>

#include "platform/files/settings.hpp"

namespace command_line {
namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kRig = "rig";
constexpr std::string_view kVox = "vox";
constexpr std::string_view kCwdaemon = "cwdaemon";
constexpr std::string_view kLocalHost = "localhost";
constexpr std::string_view kCwLine = "cw ";
constexpr std::string_view kPttLine = "ptt ";

std::optional<CwKeyer> parse_cw(std::string_view text) {
  if (text == kRig) return CwKeyer{true, {}};
  if (!text.starts_with(kCwdaemon)) return std::nullopt;
  text.remove_prefix(kCwdaemon.size());
  if (text.empty()) return CwKeyer{false, {std::string(kLocalHost), std::string(kCwdaemonPort)}};
  if (!text.starts_with(':')) return std::nullopt;
  text.remove_prefix(1);
  if (const auto address = parse_udp_address(text)) return CwKeyer{false, *address};
  // A host alone, or a bracketed IPv6 address alone, takes the default port.
  if (const auto address = parse_udp_address(std::string(text) + ":" + std::string(kCwdaemonPort));
      address && text.find(':') == std::string_view::npos) {
    return CwKeyer{false, *address};
  }
  return std::nullopt;
}

std::optional<bool> parse_ptt(std::string_view text) {
  if (text == kRig) return true;
  if (text == kVox) return false;
  return std::nullopt;
}

std::string cw_text(const CwKeyer& cw) {
  return cw.by_rig ? std::string(kRig)
                   : std::string(kCwdaemon) + ":" + udp_address_text(cw.cwdaemon);
}

std::vector<std::string> file_lines(const KeyerSettings& settings) {
  std::vector<std::string> lines;
  if (settings.cw) lines.push_back(std::string(kCwLine) + cw_text(*settings.cw));
  lines.push_back(std::string(kPttLine) + std::string(settings.ptt_by_rig ? kRig : kVox));
  return lines;
}

std::optional<KeyerSettings> parse_file(const std::vector<std::string>& lines) {
  KeyerSettings settings;
  for (const std::string_view line : lines) {
    if (line.empty()) continue;
    if (line.starts_with(kCwLine) && !settings.cw) {
      settings.cw = parse_cw(line.substr(kCwLine.size()));
      if (!settings.cw) return std::nullopt;
    } else if (const auto ptt = line.starts_with(kPttLine) ? parse_ptt(line.substr(kPttLine.size()))
                                                           : std::nullopt) {
      settings.ptt_by_rig = *ptt;
    } else {
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace

KeyerOptions keyer_options(const std::optional<std::string>& cw,
                           const std::optional<std::string>& ptt) {
  KeyerOptions options;
  if (cw) {
    if (*cw == kNone) {
      options.forget = true;
    } else if (const auto keyer = parse_cw(*cw)) {
      options.cw = keyer;
    } else {
      options.error =
          "--cw wants cwdaemon, cwdaemon:HOST, cwdaemon:HOST:PORT, rig or none, not " + *cw;
      return options;
    }
  }
  if (ptt) {
    options.ptt_by_rig = parse_ptt(*ptt);
    if (!options.ptt_by_rig) options.error = "--ptt wants rig or vox, not " + *ptt;
  }
  return options;
}

KeyerSettings choose_keyer(const platform::Files& files, const KeyerOptions& options,
                           std::string& warning) {
  const std::string file_name(kKeyerFileName);
  if (options.forget) {
    platform::forget_setting(files, kKeyerFileName);
    return {std::nullopt, options.ptt_by_rig.value_or(false)};
  }
  KeyerSettings settings;
  if (const auto lines = platform::read_setting(files, kKeyerFileName)) {
    const auto remembered = parse_file(*lines);
    if (remembered) {
      settings = *remembered;
    } else {
      warning = file_name + " does not name a keyer; none is used";
    }
  }
  if (!options.cw && !options.ptt_by_rig) return settings;
  if (options.cw) settings.cw = options.cw;
  if (options.ptt_by_rig) settings.ptt_by_rig = *options.ptt_by_rig;
  if (!platform::write_setting(files, kKeyerFileName, file_lines(settings))) {
    warning = "the keyer could not be remembered in " + file_name;
  }
  return settings;
}

}  // namespace command_line
