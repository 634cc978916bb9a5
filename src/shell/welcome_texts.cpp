#include "shell/welcome_texts.hpp"

namespace shell {

const std::array<station::Bilingual, kWelcomeLineCount>& welcome_lines() {
  static constexpr std::array<station::Bilingual, kWelcomeLineCount> kLines = {{
      {"     ══╗ ╔══ ╔═╗ ╔═╗ ╔═╗ ╔╗║", "     ══╗ ╔══ ╔═╗ ╔═╗ ╔═╗ ╔╗║"},
      {"     ╔═╝ ╠══ ╠═╝ ╠╦╝ ╠═╣ ║╚╣ c", "     ╔═╝ ╠══ ╠═╝ ╠╦╝ ╠═╣ ║╚╣ c"},
      {"", ""},
      {" Welcome  to  ZEPRAN   Ver 4.2", " Välkommen till ZEPRAN   Ver 4.2"},
      {"", ""},
      {" This program will help you to", " Detta program hjälper dig att"},
      {" calculate direction and distance", " beräkna riktning och avstånd"},
      {" between your QTH and other QTH:s", " mellan ditt QTH och andra QTH:s."},
      {" It will also help you write your", " Det hjälper dig också att skriva"},
      {" CONTEST-log and count points...", " TEST-log och räkna poäng mm..."},
      {"", ""},
      {"  Written by the ZEPRAN project", "  Skrivet av ZEPRAN-projektet"},
      {"", ""},
      {" Free to copy and to share. Not", " Fri att kopiera och sprida. Får"},
      {" to be sold or changed without", " ej säljas eller ändras utan"},
      {" the ZEPRAN project's consent.", " ZEPRAN-projektets medgivande."},
      {"", ""},
      {" PRESS ANY KEY TO CONTINUE", " TRYCK TANGENT FÖR ATT FORTSÄTTA"},
  }};
  return kLines;
}

const station::Bilingual& status_line() {
  // Five pieces: blanks, the cursor keys, then the leave and help keys between bars.
  static constexpr station::Bilingual kStatus = {
      "     ↑↓ - Cursor   │   Esc or Ctrl C - Continue    │   F1 or Alt H - Help      ",
      "     ↑↓ - Cursor   │   Esc or Ctrl C - Fortsätt    │   F1 or Alt H - Hjälp     ",
  };
  return kStatus;
}

}  // namespace shell
