#pragma once

// Which log the QSO editor and the report serve: its band class (1 HF,
// 2 VHF, 3 UHF, 4 SHF; a free-format contest whose rig names no class has
// 5, one not yet answered 0) and whether it has the notes row in the editor
// and the notes column in the report (the HF and free-format logs).

#include <ostream>

namespace contest {

struct LogVariant {
  int band_class = 0;
  bool notes = false;
  bool operator==(const LogVariant&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LogVariant& variant) {
  return out << "class " << variant.band_class << (variant.notes ? " with notes" : "");
}

}  // namespace contest
