#include "sdk/social/LineHelperStandIn.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "sdk/bridge/JavaArgs.h"
#include "sdk/bridge/JavaClassBuilder.h"
#include "sdk/bridge/JavaException.h"
#include "sdk/bridge/JavaObject.h"
#include "sdk/bridge/JavaValue.h"

namespace sdk::social {
namespace {

using bridge::JavaArgs;
using bridge::JavaValue;

constexpr const char* kStorePage =
    "https://play.google.com/store/apps/details?id=com.tamsel.android.quillo14";

// Every method takes the current activity and nothing else.
void checkActivity(const JavaArgs& a) {
    a.expect(1);
    if (a.get<bridge::JavaObject>(0).isNull())
        throw bridge::JavaException("java.lang.NullPointerException", "no activity");
}

void open(const std::string& address, const char* what) {
    if (address.empty())
        throw bridge::JavaException("android.content.ActivityNotFoundException",
                                    std::string("no address for ") + what);
    engine::Device::openURL(address);
}

}  // namespace

// The language is read on each call, so a change shows in the next sentence; anything but exactly
// "Japanese" gets the English text.
std::string LineHelperStandIn::sentence() {
    if (engine::Device::systemLanguage() == "Japanese")
        return std::string("ちいさな こどもと あそべる アプリ「クイッロ」を みつけたよ！ ") +
               kStorePage;
    return std::string("Look what we found: Quillo, a play app for little ones! ") + kStorePage;
}

std::string LineHelperStandIn::percentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a multi-byte character becomes several escapes. The unsigned type
    // matters: a negative char would make c >> 4 a negative index into kHex. A space, 0x20, gives
    // indexes 2 and 0, hence "%20".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void LineHelperStandIn::define(LineHelperSettings settings) {
    auto s = std::make_shared<const LineHelperSettings>(std::move(settings));
    bridge::JavaClassBuilder<> b(kClassName);
    b.constructor([](const JavaArgs& a) {
        a.expect(0);
        return std::make_shared<bridge::JavaPeer>();
    });
    b.method("isLineReady", [s](bridge::JavaPeer&, const JavaArgs& a) {
        checkActivity(a);
        return JavaValue(static_cast<int32_t>(s->lineReady ? 1 : 0));
    });
    b.method("kickLineSend", [s](bridge::JavaPeer&, const JavaArgs& a) {
        checkActivity(a);
        open(s->lineSendAddress.empty() ? std::string()
                                        : s->lineSendAddress + percentEncode(sentence()),
             "kickLineSend");
        return JavaValue();
    });
    b.method("kickCopySentence", [](bridge::JavaPeer&, const JavaArgs& a) {
        checkActivity(a);
        engine::Device::setClipboardText(sentence());
        engine::Log::info("LinePlatformUtility: the sentence is on the clipboard");
        return JavaValue();
    });
    const std::pair<const char*, std::string LineHelperSettings::*> follows[] = {
        {"kickLineAddFriend", &LineHelperSettings::lineAddFriendAddress},
        {"kickTwitterFollow", &LineHelperSettings::twitterAddress},
        {"kickFaceBookFollow", &LineHelperSettings::facebookAddress},
        {"kickInstagramFollow", &LineHelperSettings::instagramAddress},
    };
    for (const auto& follow : follows)  // no structured binding: clang 14 cannot capture one
        b.method(follow.first, [s, name = follow.first, member = follow.second](bridge::JavaPeer&,
                                                                                const JavaArgs& a) {
            checkActivity(a);
            open((*s).*member, name);
            return JavaValue();
        });
    b.define();
}

}  // namespace sdk::social
