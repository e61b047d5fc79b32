#pragma once
#include <string>

namespace Tamsel::Quillo14 {

// A piece template listed under its id (the piece type the template's Draggable carries).
struct PrefabHolder {
    std::string id;
    // The name of the registered template.
    std::string prefab;
};

}  // namespace Tamsel::Quillo14
