#pragma once
// Internal to the module: what one frame draws, gathered from the scene tree.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Stencil.h"

namespace engine {

class Camera;
class GameObject;
class SpriteMask;
class SpriteRenderer;
class SortingGroup;
class World;

// One pass over the loaded scenes collects the cameras, the sprite renderers in their draw
// order (sorting groups flattened) and the sprite masks with the group they belong to. The
// pass is kept while the scene trees keep their shape (World::structureVersion); each frame
// only sorts what it found by the orders and depths of now.
class FrameGatherer {
public:
    struct Item {
        SpriteRenderer* renderer;
        int scope;     // the nearest sorting group (0: none)
        int topOrder;  // order of the outermost group around it, else its own
    };
    struct Mask {
        SpriteMask* mask;
        int scope;
    };

    void gather(World& world);
    // Cameras by draw sequence: off-screen ones first, then ascending depth, then hierarchy.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Item>& drawList() const { return drawList_; }
    const std::vector<Mask>& masks() const { return masks_; }
    // Draws the gathered world for one camera into the rasterizer's target. The screen's
    // draws wait for the end of the frame, with masks of their own.
    void drawWorld(Camera& camera, Rasterizer& r, bool screen = false);

private:
    struct Node {
        int order;
        float z;
        int hierarchy;
        SpriteRenderer* renderer;  // leaf, or null for a group
        int group;                 // the group a non-leaf stands for
        SortingGroup* sortingGroup;
        GameObject* object;
    };
    struct Group {
        std::vector<Node> children;
    };
    void visit(GameObject* obj, int group);
    void flatten(int group, const int* topOrder);
    const Stencil& stencilFor(int scope, Camera& camera, const Affine2& view, Rasterizer& r,
                              std::vector<std::unique_ptr<Stencil>>& pool);

    std::vector<Camera*> cameras_;
    std::vector<std::pair<Camera*, int>> cameraOrder_;
    std::vector<Group> groups_;
    std::vector<Item> drawList_;
    std::vector<Mask> masks_;
    int hierarchy_ = 0;
    uint64_t walked_ = 0;  // the structure version the pass saw
    std::vector<std::pair<Camera*, int>> cameraOrderWalked_;

    // Stencils of the camera being drawn, one per scope that has masked renderers.
    std::vector<std::unique_ptr<Stencil>> stencilPool_;
    std::vector<std::unique_ptr<Stencil>> screenStencils_;
    std::vector<std::pair<int, Stencil*>> stencils_;
};

}  // namespace engine
