#pragma once

namespace lumivara {

/// The whole program behind `main`: reads the command line, then runs the app in a window or
/// headless under a script. Returns the process's exit status.
int appMain(int argc, char** argv);

}  // namespace lumivara
