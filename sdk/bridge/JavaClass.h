#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/bridge/JavaObject.h"

namespace sdk::bridge {

class JavaClassDefinition;

// A Java class looked up by its fully qualified name ("com.tamsel.util.TamselAccessLogUtility"),
// through which its static methods and fields are reached and objects built. The lookup
// happens when the handle is made: an unknown class raises java.lang.ClassNotFoundException
// there. The handle keeps the definition it found, so a class defined again later does not
// change what an existing handle calls.
//
//   JavaClass util("com.tamsel.util.TamselAccessLogUtility");
//   std::string id = util.callStatic<std::string>("getUserId");
class JavaClass {
public:
    explicit JavaClass(std::string_view name);

    template <class T, class... A>
    T callStatic(std::string_view method, A&&... args) const {
        return callStaticWith(method, {JavaValue(std::forward<A>(args))...}).template as<T>();
    }
    JavaValue callStaticWith(std::string_view method, std::vector<JavaValue> args) const;

    template <class T>
    T getStatic(std::string_view field) const {
        return getStaticValue(field).template as<T>();
    }
    JavaValue getStaticValue(std::string_view field) const;

    template <class... A>
    JavaObject newObject(A&&... args) const {
        return newObjectWith({JavaValue(std::forward<A>(args))...});
    }
    JavaObject newObjectWith(std::vector<JavaValue> args) const;
    // An object of this class around a Linux side a stand-in made itself (what a Java method
    // returning a new object answers).
    JavaObject wrap(std::shared_ptr<JavaPeer> peer) const;

    const std::string& name() const;

private:
    std::shared_ptr<const JavaClassDefinition> def_;
};

}  // namespace sdk::bridge
