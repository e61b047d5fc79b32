#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/bridge/JavaValue.h"

namespace sdk::bridge {

class JavaClassDefinition;
class JavaPeer;

// What a JavaObject handle points at: the object's class and its Linux side.
struct JavaObjectState {
    std::shared_ptr<const JavaClassDefinition> cls;
    std::shared_ptr<JavaPeer> peer;
};

// A reference to a Java object (the local reference of JNI). Copies are further references to
// the same object; release() drops this one (the object goes once no reference is left), and
// the destructor releases too. Every use of a null or released reference raises
// java.lang.NullPointerException.
//
//   JavaObject metrics = JavaObject::construct("android.util.DisplayMetrics");
//   display.call<void>("getMetrics", metrics);
//   float density = metrics.get<float>("density");
//   metrics.release();
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaObjectState> state) : state_(std::move(state)) {}

    // `new className(args…)`; java.lang.ClassNotFoundException for an unknown class,
    // java.lang.NoSuchMethodError ("<init>") when it has no constructor.
    template <class... A>
    static JavaObject construct(std::string_view className, A&&... args) {
        return constructWith(className, {JavaValue(std::forward<A>(args))...});
    }
    static JavaObject constructWith(std::string_view className, std::vector<JavaValue> args);

    // An instance method; T is the Java result type (void, bool, int32_t, int64_t, float,
    // double, std::string, JavaObject).
    template <class T, class... A>
    T call(std::string_view method, A&&... args) const {
        return callWith(method, {JavaValue(std::forward<A>(args))...}).template as<T>();
    }
    JavaValue callWith(std::string_view method, std::vector<JavaValue> args) const;

    // An instance field (java.lang.NoSuchFieldError when the class has none of that name).
    template <class T>
    T get(std::string_view field) const {
        return getValue(field).template as<T>();
    }
    JavaValue getValue(std::string_view field) const;

    bool isNull() const { return !state_; }
    explicit operator bool() const { return !isNull(); }
    void release() { state_.reset(); }
    // The class name; empty for a null reference.
    std::string className() const;
    // The Linux side; null for a null reference.
    const std::shared_ptr<JavaPeer>& peer() const;
    const std::shared_ptr<JavaObjectState>& state() const { return state_; }

private:
    std::shared_ptr<JavaObjectState> state_;
};

}  // namespace sdk::bridge
