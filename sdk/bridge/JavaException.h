#pragma once
#include <stdexcept>
#include <string>

namespace sdk::bridge {

// A Java exception raised through the bridge, as a caller of the Java side sees it: the Java
// class of the throwable ("java.lang.ClassNotFoundException", "java.lang.NoSuchMethodError",
// "java.lang.RuntimeException", …) and its message. Every failure of a bridge call, whether
// the class or member is unknown, an argument does not fit, or the stand-in behind it fails,
// reaches the caller as this type and nothing else.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClass, const std::string& message);
    const std::string& javaClass() const { return javaClass_; }
    const std::string& message() const { return message_; }

private:
    std::string javaClass_;
    std::string message_;
};

}  // namespace sdk::bridge
