#pragma once

namespace engine {
class Scene;
}

namespace Tamsel::Quillo14::scenes {

// Builds the tracking-permission pre-prompt as a root "CanvasATTDialog" of `scene` (its own
// canvas above the scene's screens), hidden, with its three frames in Japanese and the English
// forms in the dialog's adjusters:
//
//   CanvasATTDialog/ATTDialog            dim backdrop; active only while shown
//     Frame/{Card, Title, Caption, Button/Text}
//     Frame2/{Card, Upper/{Title, Fig}, Caption, Button/Text}
//     Frame3/{Card, Upper/{Title, Fig}, Caption, Button/Text}
void BuildATTDialog(engine::Scene& scene);

}  // namespace Tamsel::Quillo14::scenes
