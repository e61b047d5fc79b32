#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "sdk/bridge/JavaClassDefinition.h"
#include "sdk/bridge/JavaException.h"

namespace sdk::bridge {

// Builds a JavaClassDefinition whose objects carry a Linux side of type P (a JavaPeer): the
// instance methods and fields receive it typed. An object of the class whose Linux side is not
// a P (a stand-in mistake) raises java.lang.ClassCastException instead of being misread.
//
//   JavaClassBuilder<Counter>("com.example.Counter")
//       .constructor([](const JavaArgs&) { return std::make_shared<Counter>(); })
//       .method("add", [](Counter& c, const JavaArgs& a) {
//           c.n += a.get<int32_t>(0);
//           return JavaValue();
//       })
//       .field("n", [](Counter& c) { return JavaValue(c.n); })
//       .define();
template <class P = JavaPeer>
class JavaClassBuilder {
    static_assert(std::is_base_of_v<JavaPeer, P>);

public:
    explicit JavaClassBuilder(std::string name) : def_(std::move(name)) {}

    JavaClassBuilder& constructor(std::function<std::shared_ptr<P>(const JavaArgs&)> fn) {
        def_.constructor = [fn = std::move(fn)](const JavaArgs& a) -> std::shared_ptr<JavaPeer> {
            return fn(a);
        };
        return *this;
    }
    JavaClassBuilder& staticMethod(const std::string& name, JavaClassDefinition::StaticMethod fn) {
        def_.staticMethods[name] = std::move(fn);
        return *this;
    }
    JavaClassBuilder& staticField(const std::string& name, JavaClassDefinition::StaticField fn) {
        def_.staticFields[name] = std::move(fn);
        return *this;
    }
    JavaClassBuilder& method(const std::string& name,
                             std::function<JavaValue(P&, const JavaArgs&)> fn) {
        def_.methods[name] = [fn = std::move(fn)](JavaPeer& self, const JavaArgs& a) {
            return fn(typed(self), a);
        };
        return *this;
    }
    JavaClassBuilder& field(const std::string& name, std::function<JavaValue(P&)> fn) {
        def_.fields[name] = [fn = std::move(fn)](JavaPeer& self) { return fn(typed(self)); };
        return *this;
    }

    // Both hand the definition over; the builder is spent afterwards.
    JavaClassDefinition build() { return std::move(def_); }
    // Registers the class with JavaRegistry::shared(), replacing one of the same name.
    void define();

private:
    static P& typed(JavaPeer& self) {
        if constexpr (std::is_same_v<P, JavaPeer>) {
            return self;
        } else {
            if (auto* p = dynamic_cast<P*>(&self)) return *p;
            throw JavaException("java.lang.ClassCastException", "object of another stand-in");
        }
    }
    JavaClassDefinition def_;
};

}  // namespace sdk::bridge

#include "sdk/bridge/JavaRegistry.h"

template <class P>
void sdk::bridge::JavaClassBuilder<P>::define() {
    JavaRegistry::shared().define(std::move(def_));
}
