// One frame of the box-filling game's physics: 40 spheres falling and tumbling into a box of
// four walls and a floor; plus the pointer-picking query over 40 chips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody3D.h"

using namespace engine;

namespace {

constexpr float kHalfW = 4.5f, kHalfD = 1.f, kDepth = 8, kRadius = 0.45f;
constexpr int kFramesPerDrop = 90;  // the pile is still moving after 1.5 s

// Takes half extents, so 0.5 makes a wall 1 thick.
void wall(World& w, Vec3 centre, Vec3 halfExtents) {
    GameObject* o = w.createObject("wall");
    o->transform().setPosition(centre);
    auto* rb = o->addComponent<Rigidbody3D>();
    rb->setMass(0);
    rb->setBox(halfExtents);
}

void drop(std::vector<Rigidbody3D*>& balls, std::mt19937& rng) {
    // The x range keeps a ball's radius away from the side walls: centres lie within 4.05 of the
    // middle. Positions are drawn independently, so balls can start out overlapping.
    std::uniform_real_distribution<float> x(-kHalfW + kRadius, kHalfW - kRadius), y(1, 9),
        angle(0, 6.2831853f);
    for (Rigidbody3D* b : balls) {
        b->transform().setPosition({x(rng), y(rng), kDepth});
        b->setVelocity({});
        // Cleared before the impulse below: after it, this would wipe out the new spin, and
        // without it the last drop's spin would carry over.
        b->setAngularVelocity({});
        const float a = angle(rng);
        // A unit axis in the xy plane times 0.1: the direction of the impulse varies, its strength
        // does not.
        b->addTorque(Vec3{std::cos(a), std::sin(a), 0} * 0.1f, ForceMode::Impulse);
    }
}

void BM_FrameFortySpheresIntoBox(benchmark::State& state) {
    World world;
    world.addSystem<Physics3D>();
    // The floor's top is at y = 0, and the inner faces of the walls are at x = -4.5 and 4.5 and z
    // = 7 and 9. The slabs reach past one another at the corners, and the walls' tops at 12.5
    // stand clear of the highest drop at 9.
    wall(world, {0, -0.5f, kDepth}, {kHalfW + 1, 0.5f, kHalfD + 1});
    wall(world, {-kHalfW - 0.5f, 6, kDepth}, {0.5f, 6.5f, kHalfD + 1});
    wall(world, {kHalfW + 0.5f, 6, kDepth}, {0.5f, 6.5f, kHalfD + 1});
    wall(world, {0, 6, kDepth - kHalfD - 0.5f}, {kHalfW + 1, 6.5f, 0.5f});
    wall(world, {0, 6, kDepth + kHalfD + 0.5f}, {kHalfW + 1, 6.5f, 0.5f});
    GameObject* ghosts = world.createObject("ghosts");
    std::vector<Rigidbody3D*> balls;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = world.createObject("ghost", ghosts);
        auto* rb = o->addComponent<Rigidbody3D>();
        rb->setSphere(kRadius);
        balls.push_back(rb);
    }
    // A fixed seed repeats the same drops in each run, while successive drops differ because the
    // generator carries on.
    std::mt19937 rng(14);
    drop(balls, rng);
    int frame = 0;
    for (auto _ : state) {
        world.step(1.f / 60.f);
        if (++frame == kFramesPerDrop) {
            state.PauseTiming();
            drop(balls, rng);
            frame = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameFortySpheresIntoBox)->Unit(benchmark::kMicrosecond);

void BM_OverlapPointFortyChips(benchmark::State& state) {
    World world;
    auto* physics = world.addSystem<Physics2D>();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-4.5f, 4.5f), y(-8, 8);
    for (int i = 0; i < 40; ++i) {
        GameObject* o = world.createObject("chip");
        o->transform().setPosition({x(rng), y(rng)});
        o->addComponent<BoxCollider2D>()->setSize({1.32f, 1.32f});
    }
    // Random points mix hits and misses. Drawing the two coordinates is part of the measured time.
    for (auto _ : state) benchmark::DoNotOptimize(physics->overlapPoint({x(rng), y(rng)}));
}
BENCHMARK(BM_OverlapPointFortyChips)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
