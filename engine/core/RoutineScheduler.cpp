#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

RoutineHandle RoutineScheduler::start(const Component* owner, Routine routine) {
    // An empty or completed routine gets the zero handle, which tests as false.
    if (!routine.valid() || routine.done()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    if (owner) task->ownerLife = owner->lifeToken();
    task->scheduler = this;
    task->root = std::move(routine);
    // The task lives on the heap, so this pointer stays good when tasks_ grows.
    task->root.h_.promise().task = task.get();
    task->resumePoint = task->root.h_;
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    RoutineHandle h{raw->id};
    resume(*raw);
    if (raw->finished) {
        // Frees the coroutine frame right away, because collect() does nothing when this start
        // came from inside a running routine.
        raw->root = Routine();
        collect();
    }
    return h;
}

void RoutineScheduler::resume(RoutineTask& t) {
    auto point = t.resumePoint;
    // Cleared before resuming, because the routine stores its next resume point and wait during
    // the call.
    t.resumePoint = {};
    t.wait = {};
    // A counter and not a flag, since calls nest: a routine resumed by tick() runs at 2, and one
    // it starts runs at 3.
    ++ticking_;
    point.resume();
    --ticking_;
}

bool RoutineScheduler::ownerGone(const RoutineTask& t) const {
    if (!t.owner) return false;
    // Must come first: the owner pointer may be followed only while its life token exists.
    if (t.ownerLife.expired()) return true;
    if (t.owner->destroyRequested()) return false;  // still runs until the end of the frame
    return !t.owner->gameObject().activeInHierarchy();
}

bool RoutineScheduler::ready(const RoutineTask& t) const {
    switch (t.wait.kind) {
        case RoutineWait::Kind::None:
            return false;
        case RoutineWait::Kind::Frame:
            return time_.frameCount > t.waitFrame;
        case RoutineWait::Kind::ScaledUntil:
            return time_.frameCount > t.waitFrame && time_.time >= t.wait.until - 1e-9;
        case RoutineWait::Kind::RealUntil:
            return time_.frameCount > t.waitFrame &&
                   time_.realtimeSinceStartup >= t.wait.until - 1e-9;
        case RoutineWait::Kind::Operation:
            return !t.wait.operation || t.wait.operation->isDone();
        case RoutineWait::Kind::Predicate:
            return !t.wait.predicate || t.wait.predicate();
    }
    return false;
}

void RoutineScheduler::tick() {
    // Only routines that exist now take part; ones started during the tick wait for the next.
    // Nothing is removed while the tick runs, so indices stay valid.
    ++ticking_;
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        // The reference survives a start() during the loop, since growing the vector moves the
        // unique_ptrs and not the tasks.
        RoutineTask& t = *tasks_[i];
        if (t.finished) continue;
        if (ownerGone(t)) {
            // This is final: activating the owner again does not bring the routine back.
            t.finished = true;
            continue;
        }
        if (ready(t)) resume(t);
    }
    --ticking_;
    collect();
}

void RoutineScheduler::collect() {
    if (ticking_) return;
    // Destroying a frame may run destructors that stop or start routines: take them out first.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto& t : tasks_)
        if (t->finished) dead.push_back(std::move(t));
    // The moved-out entries are null now and must go before the frames are destroyed, since the
    // other methods dereference every entry.
    std::erase_if(tasks_, [](auto& t) { return !t; });
    dead.clear();
}

void RoutineScheduler::stop(RoutineHandle h) {
    // A routine that stops itself still runs on to its next wait; it is just not resumed after
    // that.
    for (auto& t : tasks_)
        if (t->id == h.id) t->finished = true;
    collect();
}

void RoutineScheduler::stopAllOf(const Component* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner) t->finished = true;
    collect();
}

void RoutineScheduler::stopAll() {
    for (auto& t : tasks_) t->finished = true;
    ticking_ = 0;
    collect();
}

bool RoutineScheduler::running(RoutineHandle h) const {
    for (auto& t : tasks_)
        if (t->id == h.id) return !t->finished;
    // A collected task is no longer in the list, so an old handle reads as not running.
    return false;
}

double RoutineScheduler::secondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& t : tasks_) {
        if (t->finished) continue;
        switch (t->wait.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::Frame:
            case RoutineWait::Kind::Predicate:
                return 0;
            case RoutineWait::Kind::ScaledUntil:
                if (time_.timeScale > 0)
                    due = std::min(due, (t->wait.until - time_.time) / time_.timeScale);
                break;
            case RoutineWait::Kind::RealUntil:
                due = std::min(due, t->wait.until - time_.realtimeSinceStartup);
                break;
            case RoutineWait::Kind::Operation:
                // Operations complete through posted work or scene operations, both seen.
                if (!t->wait.operation || t->wait.operation->isDone()) return 0;
                break;
        }
    }
    return std::max(due, 0.0);
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    // Finished tasks can linger until collect() runs, so the size of tasks_ would be too high.
    for (auto& t : tasks_)
        if (!t->finished) ++n;
    return n;
}

}  // namespace engine
