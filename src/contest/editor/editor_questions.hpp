#pragma once

// The editor's yes/no questions, in the message box.

#include "station/bilingual.hpp"

namespace tui {
struct Ui;
}

namespace contest {

inline constexpr station::Bilingual kDeleteOldFile = {" Delete old file ? ( Y or N )",
                                                      " Sudda gamla filen ? ( J eller N )"};
inline constexpr station::Bilingual kSureToDelete = {"Sure to delete ? ( Y or N )",
                                                     "Är du säker, sudda ? (J eller N)"};
inline constexpr station::Bilingual kSureToInsert = {"Sure to insert ? ( Y or N )",
                                                     "Är du säker, stoppa in? (J eller N)"};

// Asks, after 46 blanks that push the box's heading out of sight; Y, y, J or
// j is yes in either language. A function key as the answer is no, and its
// second code is taken too, so that it types nothing; after a no, last_key is 0.
bool confirmed(tui::Ui& ui, const station::Bilingual& question);

}  // namespace contest
