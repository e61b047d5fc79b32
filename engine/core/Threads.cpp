#include "engine/core/Threads.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>

#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace engine {

bool Threads::lowerPriorityOfThisThread() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // On Linux a nice value belongs to the thread (its id), not to the whole process.
    // Never raised: a process started lower than this stays where it was.
    constexpr int kNice = 10;
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, tid);
    if (errno != 0) return false;
    return now >= kNice || ::setpriority(PRIO_PROCESS, tid, kNice) == 0;
#else
    return false;
#endif
}

}  // namespace engine
