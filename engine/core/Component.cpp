#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    if (owner_ && registryIndex_ >= 0) owner_->world().disableComponent(this);
}

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const std::string& Component::name() const {
    return owner_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    World& w = world();
    w.noteChange();
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (on && w.building())
        w.buildAdded_.push_back(this);
    else if (on)
        w.enableComponent(this);
    else
        w.disableComponent(this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!owner_->activeInHierarchy() && !world().building()) {
        Log::error("Routine not started: object '{}' is inactive", owner_->name());
        return {};
    }
    return world().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    world().routines().stop(handle);
}
void Component::stopAllRoutines() {
    world().routines().stopAllOf(this);
}

}  // namespace engine
