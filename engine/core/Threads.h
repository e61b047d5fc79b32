#pragma once

namespace engine {

// Whether this build can start threads. Every build can but the browser's one-thread build
// (for pages that are not cross-origin isolated): there, work meant for another thread runs on
// the caller's, and nothing may wait for a thread that does not exist.
class Threads {
public:
    static constexpr bool available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return false;
#else
        return true;
#endif
    }
    // Lets the calling thread yield the cores to the others whenever they want them (work ahead
    // of need, which must not slow the frames); false where the system does not allow it.
    static bool lowerPriorityOfThisThread();
};

}  // namespace engine
