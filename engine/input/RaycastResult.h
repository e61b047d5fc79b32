#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Raycaster;

// What a raycaster hit: UI graphics are hit before anything in the 2D world.
enum class RaycastKind { Ui = 0, World = 1 };

// One hit under a screen point. Raycasters fill gameObject, the sort keys and worldPosition; the
// EventSystem fills module, kind and screenPosition.
//
// Order of all hits (first = topmost, the one that gets the press):
//   1. kind: Ui before World;
//   2. sortingLayer, higher first;
//   3. sortingOrder, higher first (UI: the canvas sorting order; 2D: the renderer's or its
//      sorting group's order);
//   4. depth, higher first (UI: draw order inside the canvas, later drawn = on top; 2D: the
//      renderer's order inside its sorting group);
//   5. distance from the camera, smaller first;
//   6. raycaster discovery order, then the order a raycaster returned its hits.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Raycaster> module;
    RaycastKind kind = RaycastKind::World;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;
    float distance = 0;
    std::optional<Vec3> worldPosition;  // the world point hit, when the raycaster knows it
    Vec2 screenPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
