#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/bridge/JavaArgs.h"
#include "sdk/bridge/JavaPeer.h"
#include "sdk/bridge/JavaValue.h"

namespace sdk::bridge {

// A Linux stand-in of one Java class: what its constructor, static and instance methods and
// fields do, by their Java names. Overloads are not told apart: a method gets every call of its
// name and checks its arguments itself (JavaArgs). Void methods answer an empty JavaValue.
// Usually built with JavaClassBuilder and handed to JavaRegistry::define.
class JavaClassDefinition {
public:
    using Constructor = std::function<std::shared_ptr<JavaPeer>(const JavaArgs&)>;
    using StaticMethod = std::function<JavaValue(const JavaArgs&)>;
    using Method = std::function<JavaValue(JavaPeer& self, const JavaArgs&)>;
    using StaticField = std::function<JavaValue()>;
    using Field = std::function<JavaValue(JavaPeer& self)>;

    explicit JavaClassDefinition(std::string className) : name(std::move(className)) {}

    std::string name;  // fully qualified, dots between packages ("android.util.DisplayMetrics")
    Constructor constructor;  // empty: the class cannot be built from outside
    std::map<std::string, StaticMethod, std::less<>> staticMethods;
    std::map<std::string, Method, std::less<>> methods;
    std::map<std::string, StaticField, std::less<>> staticFields;
    std::map<std::string, Field, std::less<>> fields;
};

}  // namespace sdk::bridge
