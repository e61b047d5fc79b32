#pragma once
#include <memory>

namespace engine {

// Base of everything a Ref can point at. The life token expires when the object is gone, which
// is what makes every Ref to it read as absent.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // A weak view of this token tells whether the object still exists (tweens, routines, refs).
    std::weak_ptr<const void> lifeToken() const { return life_; }
    bool destroyRequested() const { return destroyRequested_; }

protected:
    void expireRefs() { life_.reset(); }

private:
    friend class World;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    bool destroyRequested_ = false;
};

}  // namespace engine
