/*
 * Builds the ad URL, fetches it on the calling thread and turns the outcome into either a creative
 * or an error text. Fetch leaves at the first step that fails, so the error names the earliest
 * problem: no server, transport, status, then parsing.
 */
#include "sdk/ads/AdServerClient.h"

#include "sdk/remote_config/HttpGet.h"

namespace sdk::ads {

std::string AdServerClient::Url(const std::string& server, const std::string& appId,
                                const std::string& unitId, AdFormat format, const AdSize& size,
                                const AdRequest& request) {
    // "host//" becomes "host", which keeps the path from starting with a double slash.
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/ad?app=" + UrlEncode(appId) + "&unit=" + UrlEncode(unitId) +
           "&format=" + FormatName(format) + "&w=" + std::to_string(size.width) +
           "&h=" + std::to_string(size.height) + "&" + request.ToQuery();
}

AdLoadResult AdServerClient::Fetch(const std::string& server, const std::string& appId,
                                   const std::string& unitId, AdFormat format, const AdSize& size,
                                   const AdRequest& request, const std::atomic<bool>& cancel,
                                   uint64_t timeoutMs) {
    // Comes before the server check, so sample units fill even with no address set.
    if (IsSampleUnit(unitId)) return {AdCreative::BuiltInTest(format), {}};
    if (server.empty()) return {std::nullopt, "Network Error: no ad server configured"};
    auto r = remote_config::httpGet(Url(server, appId, unitId, format, size, request), timeoutMs,
                                    cancel, 16 * 1024 + 1);
    if (!r.transportOk) return {std::nullopt, "Network Error: " + r.error};
    // Tested ahead of the general status check, which would otherwise report it as an internal
    // error.
    if (r.status == 204) return {std::nullopt, "No fill."};
    if (r.status != 200) return {std::nullopt, "Internal error: HTTP " + std::to_string(r.status)};
    std::string why;
    auto creative = AdCreative::Parse(r.body, format, &why);
    if (!creative) return {std::nullopt, "Internal error: " + why};
    return {std::move(creative), {}};
}

}  // namespace sdk::ads
