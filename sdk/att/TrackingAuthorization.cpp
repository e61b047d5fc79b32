#include "sdk/att/TrackingAuthorization.h"

#include "engine/core/Log.h"

namespace sdk::att {
namespace {

struct State {
    TrackingAuthorization::Status decided = TrackingAuthorization::Status::NotDetermined;
    TrackingAuthorization::Status answer = TrackingAuthorization::Status::Authorized;
    int prompts = 0;
    float version = 17.4f;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

using Status = TrackingAuthorization::Status;

Status TrackingAuthorization::status() {
    const State& s = state();
    if (s.decided == Status::NotDetermined && s.answer == Status::Restricted)
        return Status::Restricted;
    return s.decided;
}

void TrackingAuthorization::setAnswer(Status answer) {
    state().answer = answer;
}

Status TrackingAuthorization::answer() {
    return state().answer;
}

void TrackingAuthorization::requestTrackingAuthorization(
    const std::function<void(Status)>& completion) {
    State& s = state();
    if (status() == Status::NotDetermined) {
        ++s.prompts;
        engine::Log::info("TrackingAuthorization: system prompt shown");
        s.decided = s.answer;
    }
    if (completion) completion(status());
}

int TrackingAuthorization::promptCount() {
    return state().prompts;
}

float TrackingAuthorization::systemVersion() {
    return state().version;
}

void TrackingAuthorization::setSystemVersion(float version) {
    state().version = version;
}

std::optional<Status> TrackingAuthorization::parse(const std::string& name) {
    if (name == "authorized") return Status::Authorized;
    if (name == "denied") return Status::Denied;
    if (name == "restricted") return Status::Restricted;
    if (name == "notDetermined") return Status::NotDetermined;
    return std::nullopt;
}

void TrackingAuthorization::reset() {
    state() = State{};
}

}  // namespace sdk::att
