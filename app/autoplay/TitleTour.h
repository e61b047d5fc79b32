#pragma once
#include "app/autoplay/BotTask.h"

namespace Tamsel::Quillo14 {

class BotContext;

// The bot's visit of the title screen's panels, as a curious child makes it: the settings
// (music off and on again, the credits, close), the album when it is offered (paging to the
// oldest picture and back), and the social-links panel (opened and closed; its buttons leave
// the app, so none is pressed). Starts and ends on the title screen.
class TitleTour {
public:
    static BotTask run(BotContext& ctx);
    // The album alone (nothing happens when it is not offered).
    static BotTask album(BotContext& ctx);
};

}  // namespace Tamsel::Quillo14
