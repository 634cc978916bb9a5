#include "contest/broadcast/broadcast_packets.hpp"

#include <cmath>
#include <string_view>

#include "contest/log/amateur_bands.hpp"
#include "contest/log/date_text.hpp"
#include "contest/log/modes.hpp"
#include "contest/log/report_fields.hpp"
#include "platform/cp437.hpp"
#include "platform/letter_case.hpp"
#include "platform/seven_bit.hpp"
#include "platform/trimmed.hpp"

namespace contest {
namespace {

constexpr std::string_view kApp = "ZEPRAN";
constexpr double kHertzPerUnit = 10;  // the packets' frequencies

// One packet: the XML declaration, the root element and one line an element.
class Packet {
 public:
  explicit Packet(std::string_view root) : root_(root) {
    text_ = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<";
    text_.append(root).append(">\n");
  }

  // A UTF-8 value, escaped.
  Packet& element(std::string_view name, std::string_view value) {
    text_.append("\t<").append(name).append(">");
    for (const char c : value) {
      switch (c) {
        case '&':
          text_ += "&amp;";
          break;
        case '<':
          text_ += "&lt;";
          break;
        case '>':
          text_ += "&gt;";
          break;
        case '"':
          text_ += "&quot;";
          break;
        case '\'':
          text_ += "&apos;";
          break;
        default:
          text_ += c;
      }
    }
    text_.append("</").append(name).append(">\n");
    return *this;
  }

  std::string finish() { return text_.append("</").append(root_).append(">\n"); }

 private:
  std::string_view root_;
  std::string text_;
};

// A code page 437 text of the log as UTF-8, without the blanks at its ends.
std::string text(std::string_view cp437) {
  return platform::cp437::to_utf8(platform::trimmed(cp437));
}

std::string tens_of_hertz(double hertz) {
  return std::to_string(std::llround(hertz / kHertzPerUnit));
}

std::string contact_packet(std::string_view root, const LoggedQso& qso, const LoggedQso& before,
                           const BroadcastNames& names) {
  const QsoRecord& record = qso.record;
  const std::string mode = platform::upper_cased(platform::ascii_text(record.mode));
  const ReportShape shape = mode_of(mode).report;
  const SplitReport sent = split_report(platform::ascii_text(record.rst_sent), shape);
  const SplitReport received = split_report(platform::ascii_text(record.rst_received), shape);
  Packet packet(root);
  packet.element("app", kApp)
      .element("contestname", text(names.contest_name))
      .element("timestamp", iso_date_time(qso.time))
      .element("mycall", text(platform::upper_cased(names.station_call)))
      .element("band", packet_band(record.band_mhz));
  if (const auto& hertz = qso.identity.frequency_hz) {
    packet.element("rxfreq", tens_of_hertz(static_cast<double>(*hertz)))
        .element("txfreq", tens_of_hertz(static_cast<double>(*hertz)));
  }
  return packet.element("mode", text(mode))
      .element("call", text(record.call_sign))
      .element("snt", sent.rst)
      .element("sntnr", std::to_string(sent.serial.value_or(0)))
      .element("rcv", received.rst)
      .element("rcvnr", std::to_string(received.serial.value_or(0)))
      .element("gridsquare", text(record.locator))
      .element("comment", text(record.notes))
      .element("IsOriginal", "True")
      .element("ID", id_text(qso.identity.id))
      .element("oldtimestamp", iso_date_time(before.time))
      .element("oldcall", text(before.record.call_sign))
      .finish();
}

}  // namespace

std::string packet_band(int band_mhz) {
  const AmateurBand* band = band_of(band_mhz);
  if (band != nullptr && band->lowest_mhz == 1) return "1.8";
  if (band != nullptr && band->lowest_mhz == 3) return "3.5";
  return std::to_string(band_mhz);
}

std::string contact_info_packet(const LoggedQso& qso, const BroadcastNames& names) {
  return contact_packet("contactinfo", qso, qso, names);
}

std::string contact_replace_packet(const LoggedQso& qso, const LoggedQso& before,
                                   const BroadcastNames& names) {
  return contact_packet("contactreplace", qso, before, names);
}

std::string contact_delete_packet(const LoggedQso& qso, const BroadcastNames& names) {
  return Packet("contactdelete")
      .element("app", kApp)
      .element("timestamp", iso_date_time(qso.time))
      .element("mycall", text(platform::upper_cased(names.station_call)))
      .element("band", packet_band(qso.record.band_mhz))
      .element("call", text(qso.record.call_sign))
      .element("ID", id_text(qso.identity.id))
      .finish();
}

std::string radio_info_packet(const platform::RigReading& reading, const BroadcastNames& names) {
  return Packet("RadioInfo")
      .element("app", kApp)
      .element("RadioNr", "1")
      .element("Freq", tens_of_hertz(reading.frequency_hz))
      .element("TXFreq", tens_of_hertz(reading.frequency_hz))
      .element("Mode", reading.mode)
      .element("OpCall", text(platform::upper_cased(names.station_call)))
      .element("IsConnected", "True")
      .element("ActiveRadioNr", "1")
      .element("FocusRadioNr", "1")
      .finish();
}

}  // namespace contest
