#include "sdk/bridge/JavaObject.h"

#include "sdk/bridge/JavaClass.h"
#include "sdk/bridge/JavaException.h"
#include "sdk/bridge/JavaRegistry.h"

namespace sdk::bridge {
namespace {

// Raised before JavaRegistry::invoke is entered: a null handle has no class name to look a fault
// up by, so injected faults do not apply to it.
[[noreturn]] void nullReference(std::string_view member) {
    throw JavaException("java.lang.NullPointerException",
                        "use of a null or released object (" + std::string(member) + ")");
}

[[noreturn]] void noSuch(const char* kind, const std::string& cls, std::string_view member) {
    throw JavaException(kind, cls + "." + std::string(member));
}

std::string qualified(const std::string& cls, std::string_view member) {
    return cls + "." + std::string(member);
}

}  // namespace

JavaObject JavaObject::constructWith(std::string_view className, std::vector<JavaValue> args) {
    return JavaClass(className).newObjectWith(std::move(args));
}

JavaValue JavaObject::callWith(std::string_view method, std::vector<JavaValue> args) const {
    if (!state_) nullReference(method);
    const auto& cls = *state_->cls;
    // The lookup sits inside the lambda, so an injected fault is raised first, even for a method
    // the class does not define. `args` is moved out, which is fine because invoke runs the lambda
    // at most once.
    return JavaRegistry::shared().invoke(cls.name, method, [&] {
        auto it = cls.methods.find(method);
        if (it == cls.methods.end()) noSuch("java.lang.NoSuchMethodError", cls.name, method);
        return it->second(*state_->peer, JavaArgs(std::move(args)));
    });
}

JavaValue JavaObject::getValue(std::string_view field) const {
    if (!state_) nullReference(field);
    const auto& cls = *state_->cls;
    return JavaRegistry::shared().invoke(cls.name, field, [&] {
        auto it = cls.fields.find(field);
        if (it == cls.fields.end()) noSuch("java.lang.NoSuchFieldError", cls.name, field);
        return it->second(*state_->peer);
    });
}

std::string JavaObject::className() const {
    return state_ ? state_->cls->name : std::string();
}

const std::shared_ptr<JavaPeer>& JavaObject::peer() const {
    // The method returns a reference, so null handles need an empty pointer that outlives the
    // call.
    static const std::shared_ptr<JavaPeer> none;
    return state_ ? state_->peer : none;
}

JavaClass::JavaClass(std::string_view name) : def_(JavaRegistry::shared().find(name)) {
    // Throwing here guarantees that def_ is set in every constructed handle; the other methods use
    // it unchecked.
    if (!def_) throw JavaException("java.lang.ClassNotFoundException", std::string(name));
}

const std::string& JavaClass::name() const {
    return def_->name;
}

JavaValue JavaClass::callStaticWith(std::string_view method, std::vector<JavaValue> args) const {
    return JavaRegistry::shared().invoke(def_->name, method, [&] {
        auto it = def_->staticMethods.find(method);
        if (it == def_->staticMethods.end())
            noSuch("java.lang.NoSuchMethodError", def_->name, method);
        return it->second(JavaArgs(std::move(args)));
    });
}

JavaValue JavaClass::getStaticValue(std::string_view field) const {
    return JavaRegistry::shared().invoke(def_->name, field, [&] {
        auto it = def_->staticFields.find(field);
        if (it == def_->staticFields.end()) noSuch("java.lang.NoSuchFieldError", def_->name, field);
        return it->second();
    });
}

JavaObject JavaClass::newObjectWith(std::vector<JavaValue> args) const {
    return JavaRegistry::shared().invoke(def_->name, "<init>", [&] {
        // Calling an empty std::function would throw std::bad_function_call, which invoke would
        // turn into a RuntimeException instead of the missing-constructor error.
        if (!def_->constructor)
            throw JavaException("java.lang.NoSuchMethodError", qualified(def_->name, "<init>"));
        return wrap(def_->constructor(JavaArgs(std::move(args))));
    });
}

JavaObject JavaClass::wrap(std::shared_ptr<JavaPeer> peer) const {
    // Calls dereference the peer without a check, so a null one is replaced by a plain JavaPeer.
    if (!peer) peer = std::make_shared<JavaPeer>();
    return JavaObject(std::make_shared<JavaObjectState>(JavaObjectState{def_, std::move(peer)}));
}

}  // namespace sdk::bridge
