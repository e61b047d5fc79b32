#pragma once
#include <memory>
#include <string>

#include "sdk/bridge/JavaClassDefinition.h"

namespace sdk::bridge {

// Test helper: defines a class in the shared registry for as long as it lives, then puts back
// whatever was defined under that name before (or nothing).
class ScopedJavaClass {
public:
    explicit ScopedJavaClass(JavaClassDefinition def);
    ~ScopedJavaClass();
    ScopedJavaClass(const ScopedJavaClass&) = delete;
    ScopedJavaClass& operator=(const ScopedJavaClass&) = delete;

private:
    std::string name_;
    std::shared_ptr<const JavaClassDefinition> previous_;
};

}  // namespace sdk::bridge
