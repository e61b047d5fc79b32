/*
 * Turns stored analytics records into JSON lines. The folder overload opens a client on the
 * store's path and passes it to the client overload, which does the writing and counting.
 */
#include "app/services/analytics/AnalyticsDump.h"

#include <nlohmann/json.hpp>

#include "sdk/analytics/AnalyticsClient.h"

namespace Tamsel::Helper::Firebase {

std::filesystem::path AnalyticsStorePath(const std::filesystem::path& dataDir) {
    return dataDir / "analytics.db";
}

size_t DumpAnalytics(const sdk::analytics::AnalyticsClient& client, std::ostream& out) {
    size_t n = 0;
    for (const auto& r : client.records()) {
        // The ordered type keeps keys in the order they are assigned, so each line starts with id;
        // plain json would sort them by name.
        nlohmann::ordered_json line;
        line["id"] = r.id;
        line["timeUtcMs"] = r.timeUtcMs;
        line["kind"] = r.kind;
        line["name"] = r.name;
        if (r.kind == "user_property") {
            line["value"] = r.value;
        } else {
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            for (const auto& p : r.parameters) {
                // A value that is not a string must be an int64_t: for any other alternative
                // std::get throws and the dump stops there.
                if (auto* s = std::get_if<std::string>(&p.value))
                    params[p.name] = *s;
                else
                    params[p.name] = std::get<int64_t>(p.value);
            }
            line["parameters"] = params;
        }
        // Replace ill-formed UTF-8 rather than fail: a dump must show every record.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        ++n;
    }
    out.flush();
    return n;
}

size_t DumpAnalytics(const std::filesystem::path& dataDir, std::ostream& out) {
    sdk::analytics::AnalyticsClient client(AnalyticsStorePath(dataDir).string());
    return DumpAnalytics(client, out);
}

}  // namespace Tamsel::Helper::Firebase
