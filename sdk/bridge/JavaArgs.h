#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "sdk/bridge/JavaValue.h"

namespace sdk::bridge {

// The arguments of one bridge call, as a stand-in receives them. get<T>(i) raises
// java.lang.IllegalArgumentException when the argument is missing and
// java.lang.ClassCastException when it has another type; expect(n) checks the count.
class JavaArgs {
public:
    JavaArgs() = default;
    JavaArgs(std::vector<JavaValue> values) : values_(std::move(values)) {}

    size_t size() const { return values_.size(); }
    const JavaValue& operator[](size_t i) const { return values_.at(i); }
    void expect(size_t count) const;
    template <class T>
    T get(size_t i) const {
        if (i >= values_.size()) missing(i);
        return values_[i].template as<T>();
    }

private:
    [[noreturn]] void missing(size_t i) const;
    std::vector<JavaValue> values_;
};

}  // namespace sdk::bridge
