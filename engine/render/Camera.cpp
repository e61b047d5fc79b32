/*
 * Converts between world units and pixels for an orthographic view. orthographicSize_ is half the
 * visible height in world units, so the height sets the scale and the width follows from the
 * aspect. Screen points have y up from the bottom left, while worldToPixels() gives y down for
 * drawing.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
constexpr int kDefaultScreenWidth = 1080;
constexpr int kDefaultScreenHeight = 1920;
}  // namespace

int Camera::pixelWidth() const {
    if (target_) return target_->width();
    if (auto* rs = world().system<RenderSystem>()) return rs->screenWidth();
    return kDefaultScreenWidth;
}

int Camera::pixelHeight() const {
    if (target_) return target_->height();
    if (auto* rs = world().system<RenderSystem>()) return rs->screenHeight();
    return kDefaultScreenHeight;
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

float Camera::pixelsPerUnit() const {
    // A height of 1920 and a size of 5 give 192 pixels per unit.
    return orthographicSize_ > 0 ? pixelHeight() / (2.f * orthographicSize_) : 1.f;
}

Vec2 Camera::halfExtents() const {
    return {orthographicSize_ * aspect(), orthographicSize_};
}

Vec2 Camera::viewCentre() const {
    return transform().position().xy();
}
float Camera::viewRotation() const {
    return transform().rotationZ();
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    float k = pixelsPerUnit();
    // Undoes the camera's position, then its turn. At 1080 by 1920 and size 5, a point 2 right of
    // and 1 above an unturned camera lands on (924, 1152).
    Vec2 local = Affine2::rotate(-viewRotation()).apply(world.xy() - viewCentre());
    return {pixelWidth() * 0.5f + local.x * k, pixelHeight() * 0.5f + local.y * k,
            world.z - transform().position().z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    float k = pixelsPerUnit();
    Vec2 local{(screen.x - pixelWidth() * 0.5f) / k, (screen.y - pixelHeight() * 0.5f) / k};
    Vec2 w = Affine2::rotate(viewRotation()).apply(local) + viewCentre();
    return {w.x, w.y, transform().position().z + screen.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    return screenToWorldPoint({v.x * pixelWidth(), v.y * pixelHeight(), v.z});
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 s = worldToScreenPoint(world);
    // At least 1, so an empty target does not divide by zero.
    int w = std::max(pixelWidth(), 1), h = std::max(pixelHeight(), 1);
    return {s.x / w, s.y / h, s.z};
}

Affine2 Camera::worldToPixels(int targetWidth, int targetHeight) const {
    float k = orthographicSize_ > 0 ? targetHeight / (2.f * orthographicSize_) : 1.f;
    Vec2 c = viewCentre();
    // Applied from right to left. The negative y scale flips the picture: in a target 1920 high at
    // size 5, a point 1 above the centre lands on row 960 - 192 = 768.
    return Affine2::translate(targetWidth * 0.5f, targetHeight * 0.5f) * Affine2::scale(k, -k) *
           Affine2::rotate(-viewRotation()) * Affine2::translate(-c.x, -c.y);
}

}  // namespace engine
