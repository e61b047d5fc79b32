/*
 * Copies the link addresses and the LINE-ready flag from the build configuration into one settings
 * object and hands it to the desktop helper.
 */
#include "app/services/social/LineHelperSetup.h"

#include "app/core/BuildConfig.h"
#include "sdk/social/LineHelperStandIn.h"

namespace Tamsel::Helper::Line {

void DefineLineHelper(const Tamsel::Quillo14::BuildConfig& config) {
    sdk::social::LineHelperSettings s;
    s.lineSendAddress = config.lineSendAddress;
    s.lineAddFriendAddress = config.lineAddFriendAddress;
    s.twitterAddress = config.twitterAddress;
    s.facebookAddress = config.facebookAddress;
    s.instagramAddress = config.instagramAddress;
    s.lineReady = config.lineReady;
    // The settings are moved out here, so every field must be filled in before this call.
    sdk::social::LineHelperStandIn::define(std::move(s));
}

}  // namespace Tamsel::Helper::Line
