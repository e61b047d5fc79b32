#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;

// Base of the 2D colliders. A collider lives on the Rigidbody2D of its own object when there is
// one, otherwise on a static body of its own that follows the object's transform. Its shape
// scales with the object's world scale. A disabled collider, or one on an inactive object, has
// no body part at all: it takes no contacts and no point hits.
//
// Trigger contacts: when a pair of colliders starts to overlap, at least one of them is a
// trigger and at least one sits on a kinematic or dynamic Rigidbody2D, every active enabled
// component of both objects gets onTriggerEnter2D(the other collider) after the physics step.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    // Mass per square unit for dynamic bodies (default 1), and surface friction (default 0.4).
    float density() const { return density_; }
    void setDensity(float d);
    float friction() const { return friction_; }
    void setFriction(float f);

    // World-space box around the shape at the object's current transform (also while disabled).
    Bounds2D bounds() const;
    // Whether the shape at the object's current transform contains the world point; false while
    // the collider is disabled or its object inactive.
    bool overlapPoint(Vec2 world) const;

    // The Rigidbody2D this collider is attached to, or null for a collider of its own.
    Rigidbody2D* attachedRigidbody() const;
    // Unique for the run; stable while the collider exists.
    uint64_t id() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Collider2D();

    // One convex part of the shape in the object's local frame after scaling: a circle
    // (points empty) or a convex polygon.
    struct Piece {
        Vec2 center;
        float radius = 0;
        std::vector<Vec2> points;
    };
    // Appends the convex parts of this shape for the given world scale of its object.
    virtual void buildPieces(Vec2 scale, std::vector<Piece>& out) const = 0;
    // Shape parameters changed: rebuild the body part now if there is one.
    void shapeChanged();

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    void attach();   // create the body part (on the rigidbody or on an own static body)
    void release();  // remove the body part; the own static body goes with it
    void rebuildFixtures();
    bool attached() const { return body_ != nullptr; }
    // Pose of the shape's frame: the object's world position and z-rotation.
    void pose(Vec2& pos, float& radians) const;
    bool containsLocal(Vec2 local) const;

    uint64_t id_;
    bool trigger_ = false;
    Vec2 offset_;
    float density_ = 1.f;
    float friction_ = 0.4f;

    Physics2D* physics_ = nullptr;  // set while attached
    b2Body* body_ = nullptr;        // the body the fixtures live on
    bool ownBody_ = false;          // body_ is this collider's own static body
    Vec2 builtScale_;               // world scale the fixtures were built for
    Vec2 lastPos_;                  // own body: pose last taken from the transform
    float lastRot_ = 0;
    std::vector<b2Fixture*> fixtures_;
    std::vector<Piece> pieces_;  // as built, for point tests and bounds
    int registryIndex_ = -1;
    bool missingSystemLogged_ = false;
};

}  // namespace engine
