/*
 * Records why a coroutine stopped, so that the scheduler can tell when to resume it. The awaiters
 * build a RoutineWait and suspendOn stores it in the task, while the final awaiter either returns
 * to the awaiting routine or marks the task finished.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // Returning the handle resumes the parent directly, without a scheduler tick in between.
    if (p.continuation) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

namespace detail {
void suspendOn(Routine::Handle h, RoutineWait wait) {
    RoutineTask* t = h.promise().task;
    if (!t) return;  // a routine nobody started never resumes
    // h may be a nested routine, so the task resumes at the innermost wait and not at its root.
    t->resumePoint = h;
    t->wait = std::move(wait);
    t->waitFrame = t->scheduler ? t->scheduler->time().frameCount : 0;
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) {
    RoutineTask* t = h.promise().task;
    RoutineWait w{RoutineWait::Kind::ScaledUntil};
    // The deadline is absolute: waiting 2 seconds from time 10 stores 12.
    w.until = (t && t->scheduler ? t->scheduler->time().time : 0) + seconds;
    detail::suspendOn(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    RoutineTask* t = h.promise().task;
    RoutineWait w{RoutineWait::Kind::RealUntil};
    w.until = (t && t->scheduler ? t->scheduler->time().realtimeSinceStartup : 0) + seconds;
    detail::suspendOn(h, std::move(w));
}

}  // namespace engine
