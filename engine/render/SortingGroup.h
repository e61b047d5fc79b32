#pragma once
#include "engine/core/Component.h"

namespace engine {

// Makes the object's subtree sort as one unit: the renderers (and nested groups) inside are
// ordered among themselves by the usual rule, then the whole group takes its place among its
// siblings by its own sortingOrder (ties: its world z, then hierarchy order), as if it were one
// renderer. Sprite masks inside a group only reach renderers of the same group.
class SortingGroup : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
