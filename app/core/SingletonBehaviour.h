#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tamsel::Quillo14 {

// A component of which the app keeps exactly one: `T` is the derived class itself. Instance()
// finds it in the loaded scenes; any further one destroys itself (and its object) when created.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    // When true, the owning scene object survives scene loads.
    bool dontDestroyOnLoad = false;

    // The single component of type T; null (with an error line) when no scene object has one.
    static T* Instance() {
        if (!instance) {
            engine::World* world = engine::World::current();
            T* found = world ? world->findObjectOfType<T>() : nullptr;
            if (!found) {
                engine::Log::error("{}: no scene object carries this component", TypeName());
                return nullptr;
            }
            instance = found;
        }
        return instance.get();
    }

    // The creation step. A derived class that replaces it calls this first and stops when
    // IsDuplicate() is true afterwards.
    void awake() override {
        if (Instance() != static_cast<T*>(this)) {
            duplicate_ = true;
            T* kept = instance.get();
            engine::Log::warn("{}: '{}' already carries it; this copy is destroyed", TypeName(),
                              kept ? kept->gameObject().name() : std::string("?"));
            world().destroy(this);
            world().destroy(&gameObject());
            return;
        }
        if (dontDestroyOnLoad) world().dontDestroyOnLoad(&gameObject());
    }

    // This copy lost to an existing instance and is being destroyed.
    bool IsDuplicate() const { return duplicate_; }

protected:
    static inline engine::Ref<T> instance;

    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> d(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = (status == 0 && d) ? d.get() : typeid(T).name();
        auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }

private:
    bool duplicate_ = false;
};

}  // namespace Tamsel::Quillo14
