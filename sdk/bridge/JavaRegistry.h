#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/bridge/JavaClassDefinition.h"
#include "sdk/bridge/JavaException.h"

namespace sdk::bridge {

// The Java classes the bridge can reach, by name. The shared registry starts with the Android
// platform's stand-ins (AndroidPlatform); other code defines the stand-ins of its own Java
// classes (the maker's helpers, plug-ins) from its own files, before the first call reaches
// them. Test faults live here too: a member can be made to throw, so each caller's rule for a
// failing Java call can be tested. Safe to use from any thread.
class JavaRegistry {
public:
    using Definition = std::shared_ptr<const JavaClassDefinition>;

    // The process-wide registry, which every JavaClass and JavaObject uses.
    static JavaRegistry& shared();

    // Defines (or replaces) a class; answers the definition it replaced, if any.
    Definition define(JavaClassDefinition def);
    // Puts back what define() answered (nothing: the class is removed).
    void restore(const std::string& name, Definition previous);
    void undefine(std::string_view name);
    // Null when no class of that name is defined.
    Definition find(std::string_view name) const;

    // From now on every use of `member` ("<init>" for the constructor, a method or a field
    // name; "*" for every member) of `className` raises `javaClass` with `message`.
    void injectFault(const std::string& className, const std::string& member,
                     std::string javaClass = "java.lang.RuntimeException",
                     std::string message = "injected failure");
    void clearFault(const std::string& className, const std::string& member);
    void clearFaults();

    // How every bridge call reaches a stand-in: raises an injected fault first, then runs `fn`;
    // a failure of `fn` that is not already a JavaException becomes java.lang.RuntimeException.
    template <class F>
    auto invoke(const std::string& className, std::string_view member, F&& fn) const
        -> decltype(fn());

private:
    JavaRegistry();  // holds the Android platform classes
    void raiseFault(const std::string& className, std::string_view member) const;

    mutable std::mutex mutex_;
    std::map<std::string, Definition, std::less<>> classes_;
    std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> faults_;
};

template <class F>
auto JavaRegistry::invoke(const std::string& className, std::string_view member, F&& fn) const
    -> decltype(fn()) {
    raiseFault(className, member);
    try {
        return fn();
    } catch (const JavaException&) {
        throw;
    } catch (const std::exception& e) {
        throw JavaException("java.lang.RuntimeException", e.what());
    }
}

}  // namespace sdk::bridge
