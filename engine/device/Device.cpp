#include "engine/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In a page: a new tab, which gets no handle on this one.
// clang-format off
EM_JS(void, q14_open_in_new_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on
#endif

#include <mutex>

#include "engine/core/Log.h"

extern char** environ;

#ifndef Q14_VERSION_NAME
#define Q14_VERSION_NAME "0.0.0"
#endif
#ifndef Q14_VERSION_CODE
#define Q14_VERSION_CODE 0
#endif

namespace engine {
namespace {
struct DeviceState {
    DeviceProfile profile;
    int sleepTimeout = -2;
    std::vector<std::string> opened;
    bool launchOpener = false;
    bool fullScreen = false;
    std::function<void()> quit;
    std::string clipboard;
    std::function<void(const std::string&)> clipboardHandler;
};
DeviceState& state() {
    static DeviceState s;
    return s;
}
bool allowedScheme(const std::string& url) {
    for (const char* s : {"http://", "https://", "mailto:", "market://"})
        if (url.rfind(s, 0) == 0) return true;
    return false;
}

bool hasControlCharacters(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// A web or store link names a host ("market://details?..." names "details"); a mail link an
// address.
bool namesAHost(const std::string& url) {
    if (url.rfind("mailto:", 0) == 0) return url.size() > 7;
    const size_t start = url.find("://") + 3;
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority = authority.substr(at + 1);
    if (!authority.empty() && authority.front() == '[') return authority.size() > 2;
    return !authority.substr(0, authority.find(':')).empty();
}
}  // namespace

const DeviceProfile& Device::profile() {
    return state().profile;
}
void Device::setProfile(DeviceProfile p) {
    state().profile = std::move(p);
}

std::string Device::appVersionName() {
    return Q14_VERSION_NAME;
}
int Device::appVersionCode() {
    return Q14_VERSION_CODE;
}

void Device::setSleepTimeout(int value) {
    state().sleepTimeout = value;
}
int Device::sleepTimeout() {
    return state().sleepTimeout;
}

void Device::openURL(const std::string& url) {
    auto& s = state();
    s.opened.push_back(url);
    if (!allowedScheme(url)) {
        Log::warn("openURL refused for a link of an unknown kind: {}", url);
        return;
    }
    // The opener reads its argument as options or several links when a line break or other
    // control character is inside; a link without a host opens nothing anyone chose.
    if (hasControlCharacters(url)) {
        Log::warn("openURL refused for a link with control characters: {}", url);
        return;
    }
    if (!namesAHost(url)) {
        Log::warn("openURL refused for a link without a host: {}", url);
        return;
    }
    if (!s.launchOpener) {
        Log::info("openURL {}", url);
        return;
    }
#ifdef __EMSCRIPTEN__
    q14_open_in_new_tab(url.c_str());
    return;
#endif
    // xdg-open gets the link as its one argument; no shell ever parses it.
    std::string prog = "xdg-open";
    std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Log::warn("openURL: no opener could be started for {}", url);
        return;
    }
    // Reap it without blocking the frame: the opener exits quickly after handing over.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

std::vector<std::string> Device::openedURLs() {
    return state().opened;
}
void Device::clearOpenedURLs() {
    state().opened.clear();
}
void Device::setLaunchOpener(bool on) {
    state().launchOpener = on;
}

void Device::setClipboardText(const std::string& text) {
    auto& s = state();
    s.clipboard = text;
    if (s.clipboardHandler) s.clipboardHandler(text);
}
std::string Device::clipboardText() {
    return state().clipboard;
}
void Device::setClipboardHandler(std::function<void(const std::string&)> fn) {
    state().clipboardHandler = std::move(fn);
}

bool Device::fullScreen() {
    return state().fullScreen;
}
void Device::setFullScreen(bool on) {
    state().fullScreen = on;
}

void Device::quit() {
    auto& s = state();
    Log::info("Application quit requested");
    if (s.quit) s.quit();
}

void Device::setQuitHandler(std::function<void()> fn) {
    state().quit = std::move(fn);
}

}  // namespace engine
