#pragma once
#include <string>

namespace sdk::bridge {

// Test helper: while alive, every use of `member` of `className` in the shared registry
// raises a Java exception (see JavaRegistry::injectFault).
//
//   ScopedJavaFault fault("com.tamsel.util.TamselAccessLogUtility", "getUserId");
class ScopedJavaFault {
public:
    ScopedJavaFault(std::string className, std::string member,
                    std::string javaClass = "java.lang.RuntimeException",
                    std::string message = "injected failure");
    ~ScopedJavaFault();
    ScopedJavaFault(const ScopedJavaFault&) = delete;
    ScopedJavaFault& operator=(const ScopedJavaFault&) = delete;

private:
    std::string className_;
    std::string member_;
};

}  // namespace sdk::bridge
