#pragma once

namespace Tamsel::Quillo14 {

// What a scene switch prepares for the next scene while the curtain closes (its first
// pictures, painted ahead), so the frame that builds the scene behind the curtain paints little.
// Made when the switch begins, finished just before the scene loads, let go once it is built.
class ScenePreparation {
public:
    virtual ~ScenePreparation() = default;
    // One frame's share of the main thread's part.
    virtual void step() = 0;
    // Whether everything is ready (finish() would not wait).
    virtual bool ready() const = 0;
    // The rest of it at once; returns when everything is ready.
    virtual void finish() = 0;
};

}  // namespace Tamsel::Quillo14
