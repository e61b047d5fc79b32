#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Rigidbody3D;

// The 3D physics world (Bullet). Each fixed step: bodies moved from outside take their
// transforms, the world steps once by the fixed delta, dynamic bodies write their pose back.
class Physics3D : public System {
public:
    Physics3D();
    ~Physics3D() override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    void fixedStep(World& world, float dt) override;

    size_t bodyCount() const { return bodies_.size(); }
    // Busy while a body that is not static is awake.
    double secondsUntilDue(const World& world) const override;

private:
    friend class Rigidbody3D;
    struct Parts;

    btDiscreteDynamicsWorld& bullet();
    void add(Rigidbody3D* b);
    void remove(Rigidbody3D* b);

    std::unique_ptr<Parts> parts_;
    Vec3 gravity_{0, -9.81f, 0};
    std::vector<Rigidbody3D*> bodies_;
};

}  // namespace engine
