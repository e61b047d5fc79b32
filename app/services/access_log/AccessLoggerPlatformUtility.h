#pragma once
#include <string>

namespace Tamsel::Helper::TamselAccessLogger {

// The query values of the access log, read through the Java bridge. Each may raise
// sdk::bridge::JavaException; the logger decides what a failure means.
class AccessLoggerPlatformUtility {
public:
    // getUserId() of com.tamsel.util.TamselAccessLogUtility.
    static std::string AccesslogIdv2();
    // getCountry() of the same class.
    static std::string AccesslogCtry();
    // The version code in decimal: current activity → application context → package manager
    // and package name → package info (flags 0) → versionCode.
    static std::string AccesslogApp();
    static std::string AccesslogDevice() { return {}; }
    static std::string AccesslogSystem() { return {}; }
};

}  // namespace Tamsel::Helper::TamselAccessLogger
