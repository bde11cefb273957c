// What Qt's drawing needs made before the first page, so that running out of memory part
// way ends in a clean failure and not in a wait for ever or a crash.
//
// - Qt splits large fills and image conversions among the threads of its global thread
//   pool and waits until they are done. When the pool cannot start a thread, because the
//   memory for its stack has run out, the work is never done and the drawing waits for
//   ever. So the pool is given one thread for good, and no more than that one: no fill ever
//   waits for a thread that still has to be made.
// - Qt reads the system's fonts on first use, and fontconfig crashes when the memory runs
//   out while it parses them. So they are read here, once kDrawingHeadroomBytes of address
//   space have been found free.
#pragma once

#include <cstddef>

namespace platform {

constexpr std::size_t kDrawingHeadroomBytes = std::size_t{16} << 20;

// Makes both, once per process; later calls return the first result. False when the memory
// does not suffice. The pool may then hold a thread that never runs, and everything that
// waits for the pool, the application's destructor among them, would wait for ever, so the
// process must end without running them (std::_Exit). Needs a QGuiApplication.
bool PrepareDrawing();

}  // namespace platform
