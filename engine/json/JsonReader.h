#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/JsonDepth.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonField.h"

namespace engine {

template <class T>
concept JsonRecordWithMember = requires {
    T::fields;
};
template <class T>
concept JsonRecordWithFunction = requires(const T* t) {
    jsonFields(t);
};
template <class T>
concept JsonRecord = JsonRecordWithMember<T> || JsonRecordWithFunction<T>;

// Fills records from JSON text by member name. Absent members keep the record's defaults,
// unknown members are ignored, and malformed text or a member of the wrong type throws
// JsonError. Supported members: bool, integers (range-checked), floating point, std::string,
// std::vector of any of these, std::optional (null reads as empty), and nested records.
class JsonReader {
public:
    // Deepest nesting of arrays and objects accepted; deeper text is rejected before parsing.
    static constexpr int kMaxDepth = JsonDepth::kMax;

    // Any JSON value; throws JsonError on malformed text.
    static nlohmann::json parse(std::string_view text);
    // Same, without throwing: empty on malformed text (the message goes to *error if given).
    static std::optional<nlohmann::json> tryParse(std::string_view text,
                                                  std::string* error = nullptr);

    template <JsonRecord T>
    static void fill(T& record, std::string_view text) {
        fillValue(record, parse(text), "");
    }
    template <JsonRecord T>
    static T read(std::string_view text) {
        T record{};
        fill(record, text);
        return record;
    }
    // The caller who only cares whether it worked.
    template <JsonRecord T>
    static std::optional<T> tryRead(std::string_view text, std::string* error = nullptr) {
        try {
            return read<T>(text);
        } catch (const JsonError& e) {
            if (error) *error = e.what();
            return std::nullopt;
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    [[noreturn]] static void typeError(const std::string& path, const char* expected,
                                       const nlohmann::json& got);
    static std::string memberPath(const std::string& parent, const char* name) {
        return parent.empty() ? std::string(name) : parent + "." + name;
    }

    template <class T>
    static auto fieldsOf() {
        if constexpr (JsonRecordWithMember<T>)
            return T::fields;
        else
            return jsonFields(static_cast<const T*>(nullptr));
    }

    template <class T>
    static void fillValue(T& out, const nlohmann::json& j, const std::string& path) {
        using nlohmann::json;
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) typeError(path, "a boolean", j);
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (j.is_number_unsigned()) {
                const auto v = j.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    typeError(path, "an integer in range", j);
                out = static_cast<T>(v);
            } else if (j.is_number_integer()) {
                const auto v = j.get<int64_t>();
                if constexpr (std::is_unsigned_v<T>) {
                    if (v < 0) typeError(path, "a non-negative integer", j);
                    if (static_cast<uint64_t>(v) > std::numeric_limits<T>::max())
                        typeError(path, "an integer in range", j);
                } else {
                    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                        typeError(path, "an integer in range", j);
                }
                out = static_cast<T>(v);
            } else {
                typeError(path, "an integer", j);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) typeError(path, "a number", j);
            out = j.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) typeError(path, "a string", j);
            out = j.get_ref<const std::string&>();
        } else if constexpr (IsOptional<T>::value) {
            if (j.is_null()) {
                out.reset();
            } else {
                typename T::value_type v{};
                fillValue(v, j, path);
                out = std::move(v);
            }
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) typeError(path, "an array", j);
            T items;
            items.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type v{};
                fillValue(v, j[i], path + "[" + std::to_string(i) + "]");
                items.push_back(std::move(v));
            }
            out = std::move(items);
        } else if constexpr (JsonRecord<T>) {
            if (!j.is_object()) typeError(path.empty() ? "document" : path, "an object", j);
            std::apply([&](const auto&... f) { (fillMember(out, j, f.name, f.member, path), ...); },
                       fieldsOf<T>());
        } else {
            static_assert(sizeof(T) == 0, "this member type cannot be read from JSON");
        }
    }

    template <class R, class M>
    static void fillMember(R& record, const nlohmann::json& object, const char* name, M R::*member,
                           const std::string& path) {
        auto it = object.find(name);
        if (it == object.end()) return;  // absent: the default stays
        fillValue(record.*member, *it, memberPath(path, name));
    }
};

}  // namespace engine
