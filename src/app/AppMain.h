#pragma once

namespace app {

// Starts the program: the whole life of the process from QApplication to exit.
int run(int argc, char** argv);

} // namespace app
