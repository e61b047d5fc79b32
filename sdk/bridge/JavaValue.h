#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

namespace sdk::bridge {

class JavaObject;
struct JavaObjectState;

// One Java value passed to or returned from the bridge: nothing (void or null), a boolean, an
// int, a long, a float, a double, a string or an object. as<T>() converts exactly (an int is
// not a long); a mismatch raises java.lang.ClassCastException, so a caller expecting the wrong
// type fails the way a wrong JNI signature would. as<JavaObject>() of null is a null handle.
class JavaValue {
public:
    JavaValue() = default;
    JavaValue(bool v) : v_(v) {}
    JavaValue(int32_t v) : v_(v) {}
    JavaValue(int64_t v) : v_(v) {}
    JavaValue(float v) : v_(v) {}
    JavaValue(double v) : v_(v) {}
    JavaValue(const char* v) : v_(std::string(v)) {}
    JavaValue(std::string v) : v_(std::move(v)) {}
    JavaValue(const JavaObject& v);  // a null handle becomes null

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    // "null", "boolean", "int", "long", "float", "double", "java.lang.String" or the object's
    // class name.
    std::string typeName() const;

    template <class T>
    T as() const;

private:
    [[noreturn]] void mismatch(const char* wanted) const;
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                 std::shared_ptr<JavaObjectState>>
        v_;
};

template <>
JavaObject JavaValue::as<JavaObject>() const;

template <class T>
T JavaValue::as() const {
    if constexpr (std::is_void_v<T>) {
        return;
    } else {
        if (auto* p = std::get_if<T>(&v_)) return *p;
        if constexpr (std::is_same_v<T, std::string>)
            mismatch("java.lang.String");
        else
            mismatch(JavaValue(T{}).typeName().c_str());
    }
}

}  // namespace sdk::bridge
