/*
 * Steps the Box2D world and keeps it in line with object transforms in both directions. A fixed
 * step pushes moved transforms into bodies, simulates, writes moved bodies back, then compares the
 * overlapping trigger pairs with those of the previous step and reports the new ones. Colliders
 * and rigidbodies register themselves here and store their own index, which the registries must
 * keep correct. The last poses held in those components tell an outside move from one made by the
 * simulation.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Relies on the fixture's user data holding the collider pointer that rebuildFixtures stores
// there.
Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool movable(const b2Body* b) {
    return b->GetType() != b2_staticBody;
}

}  // namespace

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // world_ is declared before gravity_ and so is initialised first; the real gravity can be set
    // only here in the body.
    world_->SetGravity({gravity_.x, gravity_.y});
}

Physics2D::~Physics2D() {
    // Components outliving the system forget their parts; the world frees them all.
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->ownBody_ = false;
        c->physics_ = nullptr;
        c->registryIndex_ = -1;
    }
    for (Rigidbody2D* r : bodies_) {
        r->body_ = nullptr;
        r->physics_ = nullptr;
        r->registryIndex_ = -1;
    }
}

void Physics2D::setGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity({g.x, g.y});
}

void Physics2D::setIterations(int velocityIterations, int positionIterations) {
    velocityIterations_ = std::max(1, velocityIterations);
    positionIterations_ = std::max(1, positionIterations);
}

// Registries with swap-removal; each entry knows its index.
template <class T>
static void addTo(std::vector<T*>& v, T* item, int& index) {
    // An index of 0 or more means already registered, so adding twice has no effect.
    if (index >= 0) return;
    index = static_cast<int>(v.size());
    v.push_back(item);
}

void Physics2D::add(Collider2D* c) {
    addTo(colliders_, c, c->registryIndex_);
}
void Physics2D::add(Rigidbody2D* r) {
    addTo(bodies_, r, r->registryIndex_);
}

void Physics2D::remove(Rigidbody2D* r) {
    const int index = r->registryIndex_;
    if (index < 0 || static_cast<size_t>(index) >= bodies_.size() || bodies_[index] != r) return;
    // The last entry fills the gap: removing index 1 from A, B, C leaves A, C with C at index 1.
    // Clearing r's index must come last, because r may itself be the last entry and has just had
    // its index rewritten.
    bodies_[index] = bodies_.back();
    bodies_[index]->registryIndex_ = index;
    bodies_.pop_back();
    r->registryIndex_ = -1;
}

void Physics2D::remove(Collider2D* c) {
    const int index = c->registryIndex_;
    if (index >= 0 && static_cast<size_t>(index) < colliders_.size() && colliders_[index] == c) {
        colliders_[index] = colliders_.back();
        colliders_[index]->registryIndex_ = index;
        colliders_.pop_back();
    }
    c->registryIndex_ = -1;
    // A collider that comes back must be able to begin its contacts anew.
    const uint64_t id = c->id();
    // Erasing keeps the remaining pairs in order, which the binary search in findTriggerPairs
    // depends on.
    std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

void Physics2D::syncTransforms() {
    for (Rigidbody2D* r : bodies_) {
        const Vec2 pos = r->transform().position().xy();
        const float rot = r->transform().rotationZ();
        // Exact comparison works because writeBack stores the values it reads back from the
        // transform. A difference therefore means that something else moved the object.
        if (pos == r->lastPos_ && rot == r->lastRot_) continue;
        r->lastPos_ = pos;
        r->lastRot_ = rot;
        r->body_->SetTransform({pos.x, pos.y}, rot * kDeg2Rad);
        // SetTransform does not wake a sleeping body, which would then ignore its new
        // surroundings.
        r->body_->SetAwake(true);
    }
    for (Collider2D* c : colliders_) {
        // Colliders on a rigidbody move with its body, handled above; just the own static bodies
        // need their pose copied.
        if (c->ownBody_) {
            Vec2 pos;
            float rot;
            c->pose(pos, rot);
            if (!(pos == c->lastPos_) || rot != c->lastRot_) {
                c->lastPos_ = pos;
                c->lastRot_ = rot;
                c->body_->SetTransform({pos.x, pos.y}, rot * kDeg2Rad);
            }
        }
        // Scale is checked for hosted colliders as well, since Box2D bodies have no scale and the
        // fixtures must be rebuilt.
        if (!(c->transform().lossyScale() == c->builtScale_)) c->rebuildFixtures();
    }
}

void Physics2D::writeBack() {
    for (Rigidbody2D* r : bodies_) {
        const b2Vec2 p = r->body_->GetPosition();
        const float a = r->body_->GetAngle();
        // Only bodies the step moved: a body at rest leaves its transform exactly as it is.
        if (p.x == r->lastBodyPos_.x && p.y == r->lastBodyPos_.y && a == r->lastBodyAngle_)
            continue;
        Transform& t = r->transform();
        // The simulation has no depth, so the object's z is carried over.
        t.setPosition({p.x, p.y, t.position().z});
        t.setRotationZ(a / kDeg2Rad);
        // Read back from the transform rather than copied from the body: the round trip may round,
        // and syncTransforms would take the difference for an outside move.
        r->lastPos_ = t.position().xy();
        r->lastRot_ = t.rotationZ();
        r->lastBodyPos_ = {p.x, p.y};
        r->lastBodyAngle_ = a;
    }
}

double Physics2D::secondsUntilDue(const World&) const {
    // One awake movable body is enough to ask for a step now; static bodies never count.
    for (const Rigidbody2D* r : bodies_)
        if (r->body_ && movable(r->body_) && r->body_->IsAwake()) return 0;
    for (const Collider2D* c : colliders_)
        if (c->body_ && movable(c->body_) && c->body_->IsAwake()) return 0;
    return kNothingDue;
}

void Physics2D::fixedStep(World&, float dt) {
    syncTransforms();
    // Taken after the sync and before the step, so writeBack sees just the movement of the step
    // itself.
    for (Rigidbody2D* r : bodies_) {
        const b2Vec2 p = r->body_->GetPosition();
        r->lastBodyPos_ = {p.x, p.y};
        r->lastBodyAngle_ = r->body_->GetAngle();
    }
    world_->Step(dt, velocityIterations_, positionIterations_);
    writeBack();

    std::vector<Pair> current;
    // Held as Ref and tested before each delivery, because the first handler may destroy either
    // collider before the second call.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> began;
    findTriggerPairs(current, began);
    // Stored before any handler runs, so a collider released by a handler has its pairs removed
    // from the new list, not from one about to be overwritten.
    touching_ = std::move(current);
    // Handlers may enable, disable, create or destroy anything: nothing of the step is in use.
    for (auto& [a, b] : began) {
        if (a && b) deliver(*a, *b);
        if (a && b) deliver(*b, *a);
    }
}

void Physics2D::findTriggerPairs(std::vector<Pair>& current,
                                 std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& began) {
    struct Hit {
        Pair key;
        Collider2D* a;
        Collider2D* b;
    };
    std::vector<Hit> hits;
    struct Query : b2QueryCallback {
        Collider2D* self = nullptr;
        b2Fixture* fixture = nullptr;
        std::vector<Hit>* hits = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            Collider2D* c = colliderOf(other);
            // Colliders on the same body never form a pair. Returning true here and below just
            // continues the query.
            if (c == self || other->GetBody() == fixture->GetBody()) return true;
            if (!self->isTrigger() && !c->isTrigger()) return true;
            // The broad phase compares enlarged boxes, so a reported fixture may not touch at all;
            // the exact shapes decide.
            if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0,
                               fixture->GetBody()->GetTransform(),
                               other->GetBody()->GetTransform()))
                return true;
            // The smaller id goes first, so a pair has the same key whichever side found it.
            const bool selfFirst = self->id() < c->id();
            hits->push_back({selfFirst ? Pair{self->id(), c->id()} : Pair{c->id(), self->id()},
                             selfFirst ? self : c, selfFirst ? c : self});
            return true;
        }
    } query;
    query.hits = &hits;
    // Pairs need something that moves: the colliders of kinematic and dynamic bodies look for
    // everything they overlap.
    for (Collider2D* c : colliders_) {
        // Static colliders do not search but can still be found, so a pair of two static ones is
        // never reported.
        if (!c->body_ || !movable(c->body_)) continue;
        query.self = c;
        for (b2Fixture* f : c->fixtures_) {
            query.fixture = f;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, c->body_->GetTransform(), 0);
            world_->QueryAABB(&query, box);
        }
    }
    // Sorting puts duplicates side by side. If colliders 3 and 7 both move, each finds the other
    // and (3,7) appears twice; several fixtures per collider add more. It also leaves current
    // sorted for the next step's binary search.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.key < y.key; });
    for (size_t i = 0; i < hits.size(); ++i) {
        if (i > 0 && hits[i].key == hits[i - 1].key) continue;
        current.push_back(hits[i].key);
        // A pair missing from the previous step's list has just begun; a lasting overlap is not
        // reported again.
        if (!std::binary_search(touching_.begin(), touching_.end(), hits[i].key))
            began.emplace_back(hits[i].a, hits[i].b);
    }
}

void Physics2D::deliver(Collider2D& to, Collider2D& other) {
    GameObject& obj = to.gameObject();
    if (obj.destroyRequested()) return;
    Ref<Collider2D> otherRef(&other);
    // A handler may add or remove components, so the loop runs over a copy of the list. Each entry
    // is tested again right before its call, since an earlier handler may have disabled or
    // destroyed it or the other collider.
    std::vector<Ref<Component>> targets;
    for (auto& c : obj.components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !otherRef || c->destroyRequested() || !c->isActiveAndEnabled()) continue;
        c->onTriggerEnter2D(other);
    }
}

std::vector<Collider2D*> Physics2D::overlapPoint(Vec2 p) {
    // The broad phase knows body poses only, so objects moved since the last step must be synced
    // before the query.
    syncTransforms();
    struct Query : b2QueryCallback {
        Vec2 point;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            // A collider with several fixtures can be reported several times but is added once.
            // The query box merely preselects; the collider's own test decides.
            if (std::find(found.begin(), found.end(), c) == found.end() && c->overlapPoint(point))
                found.push_back(c);
            return true;
        }
    } query;
    query.point = p;
    b2AABB box;
    // The half width of 1e-4 exceeds the edge slack of the collider's point test, so points that
    // the slack accepts are not lost here.
    box.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
    world_->QueryAABB(&query, box);
    // The tree reports fixtures in no useful order; ids restore creation order.
    std::sort(query.found.begin(), query.found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->id() < b->id(); });
    return query.found;
}

}  // namespace engine
