#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

// Records the trigger contacts its object receives, by the other object's name.
class TriggerProbe : public engine::Component {
public:
    std::vector<std::string> entered;
    std::function<void(engine::Collider2D&)> onEnter;

    void onTriggerEnter2D(engine::Collider2D& other) override {
        entered.push_back(other.gameObject().name());
        if (onEnter) onEnter(other);
    }
};
