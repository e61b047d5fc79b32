#pragma once
#include <functional>
#include <optional>
#include <string>

namespace sdk::att {

// Stand-in for the iOS tracking-authorisation service: the device's current status for this
// app, and the request that shows the system prompt once and reports the user's decision.
// Here the decision is a setting (the answer the user will give), so a run can take every path.
// The real service answers later on a thread of its own; this one answers at once on the
// caller's thread, and callers must not rely on either (post the result to the main thread).
// Main thread only.
class TrackingAuthorization {
public:
    // The platform's codes.
    enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    // The app's status now. Not determined until the user has answered, except on a device
    // where tracking is restricted (known before any prompt).
    static Status status();
    // What the user taps on the prompt; NotDetermined: the prompt goes away unanswered (the
    // app was not active), Restricted: the device does not allow tracking at all (no prompt).
    static void setAnswer(Status answer);
    static Status answer();

    // Shows the system prompt when nothing is decided yet and reports the status after it;
    // when the status is decided already, reports it without a prompt.
    static void requestTrackingAuthorization(const std::function<void(Status)>& completion);
    // How many times the system prompt was shown.
    static int promptCount();

    // The operating system's version number (17.4, say).
    static float systemVersion();
    static void setSystemVersion(float version);

    // The names of the settings ("authorized", "denied", "restricted", "notDetermined").
    static std::optional<Status> parse(const std::string& name);

    // A fresh device: not determined, answer "authorized", version 17.4, no prompt shown.
    static void reset();
};

}  // namespace sdk::att
