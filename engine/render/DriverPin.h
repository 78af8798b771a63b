// DriverPin: keeps the GL driver's libraries loaded until the process ends, and lets go of
// the part of them that only loading needed.
//
// SDL unloads the driver when the video system stops, before the process exits; the leak
// checker of sanitizer builds then finds the driver's process-long allocations with no
// library to name them by, so no suppression can match them and every clean run fails.
// Pinned, the driver stays, its allocations keep their names, the suppressions match, and
// the game's own leaks are still reported. Only sanitizer builds pin; elsewhere it does nothing.
#pragma once

#include <cstddef>

namespace engine {

// Marks every shared library loaded so far as never to be unloaded. Call once a GL context
// exists (the driver is loaded by then); later calls do nothing.
void pinLoadedLibraries();

// The loader reads the relocation tables of the libraries it loads once, and their symbol
// tables to bind calls; a software GL driver brings megabytes of both (its code generator's)
// that nothing reads after it is loaded. Their pages are taken out of this process's
// resident memory: they stay clean file pages that the system keeps or drops as it likes,
// and a later read (a symbol looked up after all) simply fetches them again. Only tables in
// read-only segments of libraries whose code is never patched are touched. Returns the
// bytes given back (0 where this is not supported). Call once a GL context exists.
size_t releaseLoaderTables();

}  // namespace engine
