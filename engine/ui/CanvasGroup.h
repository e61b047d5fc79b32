#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

// Settings shared by a whole UI subtree: alpha multiplies down the tree; interactable and
// blocksRaycasts switch off everything below when false. A group with ignoreParentGroups
// starts afresh: the groups above it do not count. Disabled groups count for nothing.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on);

    // The product of the alphas of the groups on the object and above it.
    static float effectiveAlpha(const GameObject& obj);
    // Whether the groups on the object and above it let it be operated.
    static bool groupsAllowInteraction(const GameObject& obj);
    // Whether the groups let pointer hits reach the object.
    static bool groupsAllowRaycast(const GameObject& obj);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
