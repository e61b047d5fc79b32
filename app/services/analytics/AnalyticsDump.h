#pragma once
#include <filesystem>
#include <ostream>

namespace sdk::analytics {
class AnalyticsClient;
}

namespace Tamsel::Helper::Firebase {

// The analytics store of the data folder.
std::filesystem::path AnalyticsStorePath(const std::filesystem::path& dataDir);

// Writes every stored analytics record, oldest first, one JSON object a line:
// {"id":1,"timeUtcMs":…,"kind":"event","name":"end_game","parameters":{"score":3,"playtime":40}}
// {"id":2,"timeUtcMs":…,"kind":"user_property","name":"app_version","value":"1.0.0"}
// Returns how many records were written.
size_t DumpAnalytics(const sdk::analytics::AnalyticsClient& client, std::ostream& out);
// The same for the store in `dataDir` (what `quillo14 --analytics-dump` prints).
size_t DumpAnalytics(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace Tamsel::Helper::Firebase
