#pragma once

// The UDP XML packets as a listener reads them: a reader of the tests' own
// for flat documents (an XML declaration, a root element, elements of text
// inside it), strict about what it takes.

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

struct XmlPacket {
  std::string root;
  std::vector<std::pair<std::string, std::string>> elements;  // in order, text unescaped

  // The text of the element; nothing when the packet has none of that name.
  std::optional<std::string> operator[](std::string_view name) const {
    for (const auto& [element, text] : elements) {
      if (element == name) return text;
    }
    return std::nullopt;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& element : elements) all.push_back(element.first);
    return all;
  }
};

// Nothing when the text is not such a document: an unknown entity, a bare
// "<" or "&" in a text, tags that do not match, anything after the root.
inline std::optional<XmlPacket> read_xml_packet(std::string_view text) {
  size_t at = 0;
  const auto skip_blanks = [&] {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
      ++at;
    }
  };
  const auto take = [&](std::string_view what) {
    if (text.substr(at, what.size()) != what) return false;
    at += what.size();
    return true;
  };
  const auto name = [&]() -> std::optional<std::string> {
    const size_t start = at;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) ||
                                text[at] == '_' || text[at] == '-')) {
      ++at;
    }
    if (at == start) return std::nullopt;
    return std::string(text.substr(start, at - start));
  };
  if (!take("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) return std::nullopt;
  skip_blanks();
  XmlPacket packet;
  if (!take("<")) return std::nullopt;
  const auto root = name();
  if (!root || !take(">")) return std::nullopt;
  packet.root = *root;
  for (;;) {
    skip_blanks();
    if (take("</")) {
      if (name() != packet.root || !take(">")) return std::nullopt;
      skip_blanks();
      if (at != text.size()) return std::nullopt;
      return packet;
    }
    if (!take("<")) return std::nullopt;
    const auto element = name();
    if (!element || !take(">")) return std::nullopt;
    std::string value;
    while (at < text.size() && text[at] != '<') {
      if (text[at] != '&') {
        if (text[at] == '>') return std::nullopt;
        value += text[at++];
        continue;
      }
      bool known = false;
      for (const auto& [entity, character] : {std::pair{"&amp;", '&'},
                                              {"&lt;", '<'},
                                              {"&gt;", '>'},
                                              {"&quot;", '"'},
                                              {"&apos;", '\''}}) {
        if (take(entity)) {
          value += character;
          known = true;
          break;
        }
      }
      if (!known) return std::nullopt;
    }
    if (!take("</") || name() != element || !take(">")) return std::nullopt;
    packet.elements.emplace_back(*element, std::move(value));
  }
}

}  // namespace testing_support
