#pragma once
#include <chrono>

namespace sdk::remote_config {

enum class LastFetchStatus { Success, Failure, Pending };

// Why the last fetch failed. Invalid: it has not failed (or nothing was fetched yet).
enum class FetchFailureReason { Invalid, Throttled, Error };

// What the client knows about its fetches.
struct ConfigInfo {
    using TimePoint = std::chrono::system_clock::time_point;

    // When the values last came from the server (the epoch when never).
    TimePoint fetchTime{};
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // Fetches before this instant fail as throttled without asking the server.
    TimePoint throttledEndTime{};
};

}  // namespace sdk::remote_config
