/*
 * Collects the options of one ad load through chained setters and turns them into a query string.
 * The setters write into the builder's own request, and Build hands out a copy of it. ToQuery
 * passes the rating, the extras and the device list through UrlEncode.
 */
#include "sdk/ads/AdRequest.h"

#include <algorithm>
#include <array>

namespace sdk::ads {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(const std::string& deviceId) {
    if (std::find(request_.testDevices_.begin(), request_.testDevices_.end(), deviceId) ==
        request_.testDevices_.end())
        request_.testDevices_.push_back(deviceId);
    return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool on) {
    request_.childDirected_ = on;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetMaxAdContentRating(const std::string& rating) {
    static constexpr std::array<const char*, 4> kRatings{"G", "PG", "T", "MA"};
    // An unknown rating changes nothing, so "PG" followed by "X" still leaves "PG".
    for (const char* r : kRatings)
        if (rating == r) request_.maxRating_ = rating;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
    request_.extras_[key] = value;
    return *this;
}

std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so a byte such as 0xC3 gives the table indexes 12 and 3 ("%C3") and not a negative
    // index.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string AdRequest::ToQuery() const {
    std::string q = "tfcd=" + std::string(childDirected_ ? "1" : "0");
    if (!maxRating_.empty()) q += "&max_ad_content_rating=" + UrlEncode(maxRating_);
    for (const auto& [k, v] : extras_) q += "&" + UrlEncode(k) + "=" + UrlEncode(v);
    std::string devices;
    // Commas join the ids before encoding, so "a" and "b" are sent as "a%2Cb".
    for (const auto& d : testDevices_) devices += (devices.empty() ? "" : ",") + d;
    if (!devices.empty()) q += "&test_devices=" + UrlEncode(devices);
    return q;
}

}  // namespace sdk::ads
