#include "engine/core/Threads.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

bool Threads::lowerPriorityOfThisThread() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // On Linux a nice value belongs to the thread (its id), not to the whole process.
    constexpr int kNice = 10;
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, tid, kNice) == 0;
#else
    return false;
#endif
}

}  // namespace engine
