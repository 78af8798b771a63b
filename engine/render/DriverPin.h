// DriverPin: keeps the GL driver's libraries loaded until the process ends.
//
// SDL unloads the driver when the video system stops, before the process exits; the leak
// checker of sanitizer builds then finds the driver's process-long allocations with no
// library to name them by, so no suppression can match them and every clean run fails.
// Pinned, the driver stays, its allocations keep their names, the suppressions match, and
// the game's own leaks are still reported. Only sanitizer builds pin; elsewhere it does nothing.
#pragma once

namespace engine {

// Marks every shared library loaded so far as never to be unloaded. Call once a GL context
// exists (the driver is loaded by then); later calls do nothing.
void pinLoadedLibraries();

}  // namespace engine
