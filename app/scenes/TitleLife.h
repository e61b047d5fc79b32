#pragma once

namespace engine {
class GameObject;
}

namespace Tamsel::Quillo14 {
class QuietLife;
}

namespace Tamsel::Quillo14::scenes {

// Gives the title scene's screens their quiet life (QuietLife on the canvas): the clouds drift
// and the sun of each screen breathes; on the title the mascot bobs and blinks and the start
// button breathes. Looks its pictures up by name under the title's main canvas.
QuietLife* AddTitleLife(engine::GameObject& canvas);

}  // namespace Tamsel::Quillo14::scenes
