#pragma once
#include <map>
#include <string>
#include <vector>

namespace sdk::ads {

// What one ad load asks of the network: the devices that must get test creatives, and the
// audience flags (child-directed treatment, the maximum content rating, extras such as
// "npa" for non-personalised ads). Built with AdRequest::Builder.
class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& TestDevices() const { return testDevices_; }
    bool TagForChildDirectedTreatment() const { return childDirected_; }
    const std::string& MaxAdContentRating() const { return maxRating_; }
    const std::map<std::string, std::string>& Extras() const { return extras_; }

    // The query string the ad server reads (keys and values percent-encoded).
    std::string ToQuery() const;

private:
    std::vector<std::string> testDevices_;
    bool childDirected_ = false;
    std::string maxRating_;
    std::map<std::string, std::string> extras_;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(const std::string& deviceId);
    Builder& TagForChildDirectedTreatment(bool on);
    // "G", "PG", "T" or "MA"; anything else is refused (left unset).
    Builder& SetMaxAdContentRating(const std::string& rating);
    Builder& AddExtra(const std::string& key, const std::string& value);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

// Percent-encodes everything but unreserved characters.
std::string UrlEncode(const std::string& text);

}  // namespace sdk::ads
