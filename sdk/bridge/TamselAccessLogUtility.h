#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace sdk::bridge {

// The Linux stand-in of the maker's Android helper com.tamsel.util.TamselAccessLogUtility,
// whose two static methods give the access log its user id and country:
//
//   getUserId()   32 lowercase hexadecimal digits, drawn from the system's random source the
//                 first time and kept in the file "tamsel_access_log_id" of the data folder.
//                 A damaged file is set aside (".damaged") and replaced; when the folder cannot
//                 be written the id still holds for this run.
//   getCountry()  the region of the process locale (LC_ALL, else LC_MESSAGES, else LANG):
//                 "JP" for ja_JP.UTF-8, "US" for en_US; empty when the locale names none or
//                 names something other than two letters or three digits.
//
// Both answer text that needs no escaping in a URL query.
class TamselAccessLogUtility {
public:
    static constexpr const char* kClassName = "com.tamsel.util.TamselAccessLogUtility";
    static constexpr const char* kIdFileName = "tamsel_access_log_id";

    // Defines the class in the shared registry, keeping the id in `dataDir`.
    static void define(std::filesystem::path dataDir);

    // What the two methods answer (also usable without the bridge).
    static std::string userId(const std::filesystem::path& dataDir);
    static std::string countryOf(std::string_view locale);
    static std::string country();
};

}  // namespace sdk::bridge
