#pragma once

#include <string>

namespace platform {

// Sets the character type of the locale the environment asks for, which is
// the character set of what the terminal shows and sends. In place of C, or
// of a locale that is not installed (the usual state over ssh, in cron and in
// containers), it takes C.UTF-8, so that letters typed on a UTF-8 terminal
// arrive; a locale asked for in another character set, say Latin-1, that is
// not installed leaves plain C, whose 8-bit bytes read as Latin-1 letters.
// Gives what the operator should be told of the choice: nothing when the
// locale asked for or C.UTF-8 is in use.
std::string choose_terminal_locale();

}  // namespace platform
