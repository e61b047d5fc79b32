#pragma once
#include <httplib.h>

#include <optional>
#include <string>

namespace tools {

// A whole-number query parameter, or nothing when it is absent or not a number.
inline std::optional<int> intParam(const httplib::Request& req, const char* name) {
    if (!req.has_param(name)) return std::nullopt;
    try {
        size_t used = 0;
        std::string v = req.get_param_value(name);
        int n = std::stoi(v, &used);
        if (used != v.size()) return std::nullopt;
        return n;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

inline void answerOk(httplib::Response& res) {
    res.set_content("{\"ok\": true}\n", "application/json");
}

inline void answerBad(httplib::Response& res, const std::string& why) {
    res.status = 400;
    res.set_content(why + "\n", "text/plain");
}

}  // namespace tools
