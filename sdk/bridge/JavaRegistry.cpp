#include "sdk/bridge/JavaRegistry.h"

#include "sdk/bridge/AndroidPlatform.h"
#include "sdk/bridge/JavaException.h"
#include "sdk/bridge/ScopedJavaClass.h"
#include "sdk/bridge/ScopedJavaFault.h"

namespace sdk::bridge {

JavaRegistry& JavaRegistry::shared() {
    static JavaRegistry registry;
    return registry;
}

JavaRegistry::JavaRegistry() {
    // Passes itself along because shared() is still initializing its static here; calling shared()
    // again from within would re-enter that initialization.
    AndroidPlatform::define(*this);
}

JavaRegistry::Definition JavaRegistry::define(JavaClassDefinition def) {
    auto next = std::make_shared<const JavaClassDefinition>(std::move(def));
    std::lock_guard lock(mutex_);
    auto& slot = classes_[next->name];
    // Stores the new definition and returns the old one in one step under the lock; for a new name
    // the slot starts out null, so null is returned.
    return std::exchange(slot, std::move(next));
}

void JavaRegistry::restore(const std::string& name, Definition previous) {
    std::lock_guard lock(mutex_);
    // A null `previous` must erase the entry, so that the name is unknown again rather than mapped
    // to null.
    if (previous)
        classes_[name] = std::move(previous);
    else
        classes_.erase(name);
}

void JavaRegistry::undefine(std::string_view name) {
    std::lock_guard lock(mutex_);
    // Found first and erased by iterator, since std::map cannot erase by a string_view key before
    // C++23.
    if (auto it = classes_.find(name); it != classes_.end()) classes_.erase(it);
}

JavaRegistry::Definition JavaRegistry::find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

void JavaRegistry::injectFault(const std::string& className, const std::string& member,
                               std::string javaClass, std::string message) {
    std::lock_guard lock(mutex_);
    faults_[{className, member}] = {std::move(javaClass), std::move(message)};
}

void JavaRegistry::clearFault(const std::string& className, const std::string& member) {
    std::lock_guard lock(mutex_);
    faults_.erase({className, member});
}

void JavaRegistry::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void JavaRegistry::raiseFault(const std::string& className, std::string_view member) const {
    std::pair<std::string, std::string> fault;
    {
        std::lock_guard lock(mutex_);
        if (faults_.empty()) return;
        auto it = faults_.find({className, std::string(member)});
        // A fault on the exact member wins over "*", which is tried only when the first search
        // fails.
        if (it == faults_.end()) it = faults_.find({className, "*"});
        if (it == faults_.end()) return;
        fault = it->second;
    }
    throw JavaException(fault.first, fault.second);
}

ScopedJavaFault::ScopedJavaFault(std::string className, std::string member, std::string javaClass,
                                 std::string message)
    : className_(std::move(className)), member_(std::move(member)) {
    // Uses the members, as the parameters they were built from have been moved away.
    JavaRegistry::shared().injectFault(className_, member_, std::move(javaClass),
                                       std::move(message));
}

ScopedJavaFault::~ScopedJavaFault() {
    JavaRegistry::shared().clearFault(className_, member_);
}

// The name is copied before `def` is moved into the registry. Scopes for the same name must end in
// reverse order, or an older definition is put back over a newer one.
ScopedJavaClass::ScopedJavaClass(JavaClassDefinition def) : name_(def.name) {
    previous_ = JavaRegistry::shared().define(std::move(def));
}

ScopedJavaClass::~ScopedJavaClass() {
    JavaRegistry::shared().restore(name_, std::move(previous_));
}

}  // namespace sdk::bridge
