#pragma once
// Whether work may go to threads of its own. The browser page runs the program on one thread
// (threads there need cross-origin isolation, which a plain static host does not give), so
// loaders that would read in the background do their work on the app's queue instead.

namespace engine {

bool backgroundThreadsAvailable();

}  // namespace engine
