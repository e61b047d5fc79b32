#include "app/services/access_log/TamselAccessLogger.h"

#include <chrono>

#include "app/core/BuildConfig.h"
#include "app/services/access_log/AccessLoggerPlatformUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/Utf8.h"
#include "engine/web/WebRequest.h"
#include "sdk/bridge/JavaException.h"

namespace Tamsel::Helper::TamselAccessLogger {
namespace {

using engine::WallClock;

// The body as log text: at most `limit` bytes, cut on a character boundary.
std::string loggedBody(const std::string& body, size_t limit) {
    if (body.size() <= limit) return engine::Utf8::sanitize(body);
    // body[cut] is the first byte left out, and it exists because the body is longer than the
    // limit. While it is a UTF-8 continuation byte the cut would split a character, so it moves
    // back: with limit 1024 and a three-byte character at 1023 to 1025, the cut ends at 1023 and
    // the character is dropped whole.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
    return engine::Utf8::sanitize(std::string_view(body).substr(0, cut)) + "… (" +
           std::to_string(body.size()) + " bytes)";
}

}  // namespace

std::string TamselAccessLogger::BASE_URL() {
    return Quillo14::BuildConfig::current().webHost;
}

void TamselAccessLogger::awake() {
    world().dontDestroyOnLoad(&gameObject());
}

void TamselAccessLogger::start() {
    SendLog();
}

// A resume close to the launch can call SendLog a second time; the interval check turns that call
// away.
void TamselAccessLogger::onApplicationPause(bool paused) {
    if (!paused) SendLog();
}

bool TamselAccessLogger::isJP() const {
    return engine::Device::systemLanguage() == "Japanese";
}

void TamselAccessLogger::SendLog() {
    engine::Log::info("SendLog");
    if (checkInterval()) startRoutine(_SendLog());
}

bool TamselAccessLogger::checkInterval() {
    auto& prefs = engine::PrefsStore::shared();
    const auto now = world().wallClock().now();
    const std::string stored = prefs.getString(prefKeySendLogInterval);
    if (!stored.empty()) {
        if (auto last = WallClock::parseExact(stored, dateTimeStrFormat)) {
            double minutes =
                std::chrono::duration<double, std::ratio<60>>(now - WallClock::fromLocal(*last))
                    .count();
            // 30 minutes since the last send refuses, and 60 allows. A time 30 minutes ahead gives
            // -30 and still refuses, while -1500 lies beyond the tolerance of 1440 and allows the
            // send.
            if (minutes < sendLogInterval && minutes >= -futureToleranceMinutes) return false;
            if (minutes < -futureToleranceMinutes)
                engine::Log::warn("{} {} lies more than a day ahead: a wrong clock, sending",
                                  prefKeySendLogInterval, stored);
        } else {
            engine::Log::warn("{} \"{}\" does not parse: sending", prefKeySendLogInterval,
                              engine::Utf8::sanitize(stored.substr(0, 64)));
        }
    }
    // Stored before the request starts, so a second call is refused while the first is still
    // running, and a failed request is not repeated before the interval has passed. This also
    // replaces a stored value that did not parse.
    prefs.setString(prefKeySendLogInterval,
                    WallClock::format(WallClock::toLocal(now), dateTimeStrFormat));
    prefs.save();
    return true;
}

engine::Routine TamselAccessLogger::_SendLog() {
    if (BASE_URL().empty()) {
        engine::Log::info("TamselAccessLogger: no web host in the build settings, nothing sent");
        co_return;
    }
    const std::string address = isJP() ? kAndroidAdFlagURL_JP() : kAndroidAdFlagURL_EN();
    std::string request;
    try {
        request = address + "?" + AccessLoggerPlatformUtility::AccesslogIdv2() + "&" +
                  AccessLoggerPlatformUtility::AccesslogCtry() + "&" +
                  AccessLoggerPlatformUtility::AccesslogApp();
    } catch (const sdk::bridge::JavaException& e) {
        // A helper that fails stops this send only; the send time stays stored.
        engine::Log::error("TamselAccessLogger: {}", e.what());
        co_return;
    }
    engine::Log::info("{}", request);
    auto web = engine::WebRequest::get(world(), request, CONNECTION_TIMEOUT, {}, kMaxBodyBytes);
    co_await engine::WaitFor{web};
    if (web->isNetworkError()) {
        engine::Log::info("{}", web->networkError());
    } else {
        engine::Log::info("Response Code:{}", web->statusCode());
        engine::Log::info("{}", loggedBody(web->body(), kLoggedBodyBytes));
    }
}

}  // namespace Tamsel::Helper::TamselAccessLogger
