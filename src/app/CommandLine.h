#pragma once
// The program's command line: --help, --version, --lookup WORD and
// --interpret FILE are answered on the terminal without a display; anything else starts the
// windows. Qt's own window-system options (-platform, -display, -style, ...)
// are accepted here and left for QApplication.

#include <optional>

namespace app {

// Exit statuses of the terminal paths.
inline constexpr int kExitFound = 0;    // also --help and --version
inline constexpr int kExitNotFound = 1; // --lookup: the word is not in the dictionary; --interpret: no symbol
inline constexpr int kExitFailure = 2;  // bad command line, dictionary unreadable

// Answers the command line when it asks for a terminal action and returns
// the exit status; returns nothing when the windows are to start. Needs no
// application object and no display.
std::optional<int> runTerminalCommand(int argc, char** argv);

} // namespace app
