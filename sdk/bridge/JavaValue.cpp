#include "sdk/bridge/JavaValue.h"

#include "sdk/bridge/JavaArgs.h"
#include "sdk/bridge/JavaClassDefinition.h"
#include "sdk/bridge/JavaException.h"
#include "sdk/bridge/JavaObject.h"

namespace sdk::bridge {

// The base class is initialized first and reads `javaClass` before it is moved into the member.
// what() gives "class: message", while message() gives the message alone.
JavaException::JavaException(std::string javaClass, const std::string& message)
    : std::runtime_error(javaClass + ": " + message),
      javaClass_(std::move(javaClass)),
      message_(message) {}

JavaValue::JavaValue(const JavaObject& v) {
    // A null handle leaves the variant at monostate, so isNull() holds; otherwise the value shares
    // the object's state instead of copying the object.
    if (v.state()) v_ = v.state();
}

std::string JavaValue::typeName() const {
    struct Name {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(int32_t) const { return "int"; }
        std::string operator()(int64_t) const { return "long"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "java.lang.String"; }
        std::string operator()(const std::shared_ptr<JavaObjectState>& o) const {
            return o->cls ? o->cls->name : "java.lang.Object";
        }
    };
    return std::visit(Name{}, v_);
}

void JavaValue::mismatch(const char* wanted) const {
    throw JavaException("java.lang.ClassCastException", typeName() + " is not " + wanted);
}

// Needs its own specialization because the variant holds the state pointer, not a JavaObject. Null
// is accepted here, whereas as<std::string>() of null throws "null is not java.lang.String".
template <>
JavaObject JavaValue::as<JavaObject>() const {
    if (isNull()) return JavaObject();
    if (auto* o = std::get_if<std::shared_ptr<JavaObjectState>>(&v_)) return JavaObject(*o);
    mismatch("an object");
}

void JavaArgs::expect(size_t count) const {
    if (values_.size() != count)
        throw JavaException("java.lang.IllegalArgumentException",
                            "expected " + std::to_string(count) + " arguments, got " +
                                std::to_string(values_.size()));
}

// The index counts from zero: get<T>(2) on two arguments reports "no argument 2 (got 2)".
void JavaArgs::missing(size_t i) const {
    throw JavaException(
        "java.lang.IllegalArgumentException",
        "no argument " + std::to_string(i) + " (got " + std::to_string(values_.size()) + ")");
}

}  // namespace sdk::bridge
