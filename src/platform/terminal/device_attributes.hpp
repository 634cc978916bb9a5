#pragma once

#include <string>
#include <string_view>

namespace platform {

// The primary device attributes query; terminals answer CSI ? class ; attributes c.
inline constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";

// What came back from the terminal after the query.
struct DeviceAttributes {
  bool answered = false;  // the whole answer has arrived
  bool sixel = false;     // attribute 4: sixel graphics
  std::string typed;      // every other byte: keys typed meanwhile, in order
};

DeviceAttributes read_device_attributes(std::string_view input);

}  // namespace platform
