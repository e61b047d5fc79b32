/*
 * Ties a component's shape to Box2D fixtures and answers point and bounds queries about it.
 * Attaching picks a body, registers with Physics2D and builds fixtures: buildPieces gives raw
 * convex parts, validPieces filters them, and each survivor becomes one fixture. Releasing undoes
 * this in reverse. A null body_ marks the detached state, in which setters only store their values
 * for the next attach.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Ids start at 1 and grow with each construction, so sorting by id gives creation order.
std::atomic<uint64_t> g_nextColliderId{1};

// Point-test slack, far below a pixel (1 unit = 100 px), so edges count as inside despite the
// rounding of the rotation.
constexpr float kEdgeSlack = 1e-5f;

Vec2 rotate(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The pieces Box2D can take: circles with a radius, convex polygons of 3 to 8 well-separated
// corners with real area.
template <class Piece>
std::vector<Piece> validPieces(std::vector<Piece> raw) {
    std::vector<Piece> out;
    for (auto& p : raw) {
        if (p.points.empty()) {
            if (p.radius > 0 && std::isfinite(p.radius)) out.push_back(std::move(p));
            continue;
        }
        // The hull puts corners in counter-clockwise order and merges those closer than Box2D's
        // slop; the fan then cuts the result to the library's vertex limit. A degenerate polygon
        // yields no part at all.
        for (auto& part :
             convex::fan(convex::hull(p.points, b2_linearSlop), b2_maxPolygonVertices)) {
            Piece q;
            q.points = std::move(part);
            out.push_back(std::move(q));
        }
    }
    return out;
}

}  // namespace

Collider2D::Collider2D() : id_(g_nextColliderId++) {}

Collider2D::~Collider2D() {
    release();
}

void Collider2D::onEnable() {
    attach();
}
void Collider2D::onDisable() {
    release();
}
void Collider2D::onDestroy() {
    release();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The own static body is created without user data, so only a host body's pointer may be read
    // as a Rigidbody2D.
    if (!body_ || ownBody_) return nullptr;
    return reinterpret_cast<Rigidbody2D*>(body_->GetUserData().pointer);
}

void Collider2D::pose(Vec2& pos, float& degrees) const {
    pos = transform().position().xy();
    degrees = transform().rotationZ();
}

void Collider2D::attach() {
    // Makes a repeated attach harmless; a second body would otherwise replace the first and leak
    // it in the world.
    if (body_) return;
    Physics2D* physics = world().system<Physics2D>();
    if (!physics) {
        if (!missingSystemLogged_)
            Log::error("Collider2D on '{}': the world has no Physics2D system", name());
        missingSystemLogged_ = true;
        return;
    }
    physics_ = physics;
    Rigidbody2D* host = nullptr;
    // Only a Rigidbody2D that already has its body counts as host. Without one the collider falls
    // through to its own static body.
    for (auto& c : gameObject().components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body_) {
            host = rb;
            break;
        }
    if (host) {
        body_ = host->body_;
        ownBody_ = false;
    } else {
        // Seeds the last pose with the one the body is created at, so the next syncTransforms sees
        // no movement.
        pose(lastPos_, lastRot_);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(lastPos_.x, lastPos_.y);
        def.angle = lastRot_ * kDeg2Rad;
        body_ = physics_->box().CreateBody(&def);
        ownBody_ = true;
    }
    physics_->add(this);
    rebuildFixtures();
}

void Collider2D::release() {
    // Disable, destroy and the destructor all come here, so later calls must do nothing. The
    // Physics2D destructor also clears physics_, which keeps a collider that outlives it from
    // touching the freed world.
    if (!physics_) return;
    if (body_) {
        if (ownBody_) {
            physics_->box().DestroyBody(body_);  // takes the fixtures with it
        } else {
            // The host body may carry fixtures of other colliders, so just this collider's own are
            // removed.
            for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
        }
    }
    fixtures_.clear();
    body_ = nullptr;
    ownBody_ = false;
    // Must run before physics_ is cleared; it also forgets the collider's trigger pairs.
    physics_->remove(this);
    physics_ = nullptr;
}

void Collider2D::rebuildFixtures() {
    if (!body_) return;
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    // Records the scale that pieces_ belongs to. syncTransforms and containsLocal compare against
    // it to decide whether the pieces are stale.
    builtScale_ = transform().lossyScale();
    std::vector<Piece> raw;
    buildPieces(builtScale_, raw);
    pieces_ = validPieces(std::move(raw));
    for (const Piece& p : pieces_) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        if (p.points.empty()) {
            circle.m_p.Set(p.center.x, p.center.y);
            circle.m_radius = p.radius;
            def.shape = &circle;
        } else {
            // validPieces caps each polygon at b2_maxPolygonVertices corners, which is what keeps
            // the copy loop within this array.
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t i = 0; i < p.points.size(); ++i) v[i].Set(p.points[i].x, p.points[i].y);
            polygon.Set(v, static_cast<int32>(p.points.size()));
            def.shape = &polygon;
        }
        def.density = density_;
        def.friction = friction_;
        def.isSensor = trigger_;
        // Physics2D reads this pointer back to get from a fixture to its collider. CreateFixture
        // clones the shape, so the local shapes may go out of scope.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body_->CreateFixture(&def));
    }
}

void Collider2D::shapeChanged() {
    rebuildFixtures();
}

void Collider2D::setTrigger(bool on) {
    trigger_ = on;
    for (b2Fixture* f : fixtures_) f->SetSensor(on);
}

void Collider2D::setOffset(Vec2 o) {
    offset_ = o;
    shapeChanged();
}

void Collider2D::setDensity(float d) {
    density_ = std::max(0.f, d);
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    // SetDensity alone leaves the body's mass as it was; the mass has to be recomputed from the
    // fixtures.
    if (body_ && !fixtures_.empty()) body_->ResetMassData();
}

void Collider2D::setFriction(float f) {
    friction_ = std::max(0.f, f);
    for (b2Fixture* fx : fixtures_) fx->SetFriction(friction_);
}

bool Collider2D::containsLocal(Vec2 local) const {
    const Vec2 scale = transform().lossyScale();
    std::vector<Piece> fresh;
    const std::vector<Piece>* pieces = &pieces_;
    // The built pieces fit only the scale they were made for. If the object was rescaled since,
    // temporary pieces are made and the fixtures stay untouched.
    if (!(scale == builtScale_)) {
        buildPieces(scale, fresh);
        fresh = validPieces(std::move(fresh));
        pieces = &fresh;
    }
    for (const Piece& p : *pieces) {
        if (p.points.empty()) {
            const Vec2 d = local - p.center;
            const float r = p.radius + kEdgeSlack;
            if (d.x * d.x + d.y * d.y <= r * r) return true;
            continue;
        }
        bool inside = true;
        const size_t n = p.points.size();
        for (size_t i = 0; i < n && inside; ++i) {
            // The cross product equals distance times edge length, so the slack is multiplied by
            // the length rather than dividing. For the edge (0,0) to (2,0) and the point
            // (1,-0.000005), the product -0.00001 is above -0.00002 and counts as inside.
            const Vec2 a = p.points[i], b = p.points[(i + 1) % n];
            const Vec2 e = b - a, d = local - a;
            // Signed distance of the point from the edge line, positive inside.
            inside = (e.x * d.y - e.y * d.x) >= -kEdgeSlack * e.length();
        }
        if (inside) return true;
    }
    return false;
}

bool Collider2D::overlapPoint(Vec2 world) const {
    if (!body_ || !isActiveAndEnabled()) return false;
    Vec2 pos;
    float degrees;
    pose(pos, degrees);
    // Undoes translation, then rotation. Scale is not undone because the pieces already include
    // it.
    return containsLocal(rotate(world - pos, -degrees * kDeg2Rad));
}

Bounds2D Collider2D::bounds() const {
    Vec2 pos;
    float degrees;
    pose(pos, degrees);
    const float a = degrees * kDeg2Rad;
    std::vector<Piece> pieces;
    // Builds pieces afresh instead of using pieces_, which may be empty or stale while the
    // collider is disabled.
    buildPieces(transform().lossyScale(), pieces);
    pieces = validPieces(std::move(pieces));
    if (pieces.empty()) return {pos, pos};
    // Starts inverted so that the first grow call sets both corners. Circles grow by their radius,
    // polygon corners by 0.
    Bounds2D b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    auto grow = [&](Vec2 p, float r) {
        b.min = {std::min(b.min.x, p.x - r), std::min(b.min.y, p.y - r)};
        b.max = {std::max(b.max.x, p.x + r), std::max(b.max.y, p.y + r)};
    };
    for (const Piece& p : pieces) {
        if (p.points.empty())
            grow(pos + rotate(p.center, a), p.radius);
        else
            for (Vec2 v : p.points) grow(pos + rotate(v, a), 0);
    }
    return b;
}

}  // namespace engine
