// Ray casts and sphere sweeps through the platform against Bullet's own query loop on the same
// world: the cost of layers, per-shape filtering and hit conversion above the library.

#include "platform/core/Scene.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <random>
#include <vector>

namespace {

// Times 10,000 ray casts or sphere sweeps per iteration, through the platform and straight through
// Bullet. Each benchmark builds its own QueryScene from the same fixed seed, so both sides of a
// pair meet the same shapes and queries. An iteration steps the runtime once, runs the whole query
// list and counts the hits. The baselines query the Bullet world that the platform itself filled,
// which leaves only the code above the library as the difference.
constexpr int kQueries = 10000;
constexpr float kReach = 200.0f;

// The direction has unit length, so origin + direction * kReach is the end point of the query.
struct Query {
    Vec3 origin;
    Vec3 direction;
};

// A field of boxes and balls over a ground plane, and rays from above it in every direction.
class QueryScene {
public:
    explicit QueryScene(long shapes) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> spread(-100.0f, 100.0f);
        std::uniform_real_distribution<float> height(0.0f, 20.0f);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        SceneObject& ground = CreateSceneObject("Ground");
        ground.AttachComponent<CollisionShape>().shape = ShapeKind::Plane;
        // Starts at 1 because the ground counts as a shape: 1000 gives the plane, 500 balls and
        // 499 boxes. Multiples of 10 are even, so the 99 shapes on layer 2 are all boxes.
        for (long i = 1; i < shapes; ++i) {
            SceneObject& object = CreateSceneObject("Shape");
            object.Node().SetPosition({spread(random), height(random), spread(random)});
            CollisionShape& shape = object.AttachComponent<CollisionShape>();
            shape.shape = i % 2 == 0 ? ShapeKind::Box : ShapeKind::Sphere;
            shape.size = {2.0f, 2.0f, 2.0f};
            shape.radius = 1.0f;
            object.layer = i % 10 == 0 ? 2 : 0; // some on the layer casts ignore by default
        }
        queries.reserve(kQueries);
        for (int i = 0; i < kQueries; ++i) {
            // Taking 0.5 off y gives a range of -1.5 to 0.5, so about three quarters of the rays
            // point down towards the shapes. Braces draw the numbers from left to right, which
            // keeps the sequence repeatable.
            Vec3 direction{unit(random), unit(random) - 0.5f, unit(random)};
            // Normalising a vector of almost no length would divide by nearly zero, so such a draw
            // becomes straight down.
            if (glm::length(direction) < 0.01f) {
                direction = {0.0f, -1.0f, 0.0f};
            }
            queries.push_back({{spread(random), 25.0f, spread(random)}, glm::normalize(direction)});
        }
        runtime.Clock().physicsStep = 0.0f; // frames without physics steps: queries pay their own sync
        // Puts the shapes into Bullet's world before any timing; the baselines query that world
        // directly and do no sync of their own.
        world().SyncTransforms();
    }

    PhysicsWorld& world() { return runtime.Service<PhysicsWorld>(); }

    Runtime runtime;
    std::vector<Query> queries;
};

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }

// The frame step is timed along with the queries, here and in the baseline, so its cost weighs on
// both.
void BM_CastRay(benchmark::State& state) {
    QueryScene scene(state.range(0));
    for (auto _ : state) {
        scene.runtime.Step(1.0f / 60.0f); // a frame passes, as in the game
        int hits = 0;
        for (const Query& query : scene.queries) {
            RayHit hit;
            hits += CastRay(query.origin, query.direction, hit, kReach) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    // Counts queries rather than frames as items: a 20 ms iteration reads as 2 µs per query.
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_CastRay_Baseline(benchmark::State& state) {
    QueryScene scene(state.range(0));
    btDiscreteDynamicsWorld& bullet = scene.world().BulletWorld();
    for (auto _ : state) {
        scene.runtime.Step(1.0f / 60.0f); // a frame passes, as in the game
        int hits = 0;
        for (const Query& query : scene.queries) {
            const btVector3 from = Bt(query.origin);
            // Bullet takes two end points instead of a direction and a length: from height 25
            // straight down, the ray ends at -175.
            const btVector3 to = Bt(query.origin + query.direction * kReach);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            // Applies the default cast layers by hand, so that the baseline leaves out the same
            // layers as a cast called without any.
            callback.m_collisionFilterMask = static_cast<int>(LayerSet::DefaultRaycastLayers().mask);
            bullet.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_SweepSphere(benchmark::State& state) {
    QueryScene scene(state.range(0));
    for (auto _ : state) {
        scene.runtime.Step(1.0f / 60.0f); // a frame passes, as in the game
        int hits = 0;
        for (const Query& query : scene.queries) {
            RayHit hit;
            hits += SweepSphere(query.origin, 0.5f, query.direction, hit, kReach) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_SweepSphere_Baseline(benchmark::State& state) {
    QueryScene scene(state.range(0));
    btDiscreteDynamicsWorld& bullet = scene.world().BulletWorld();
    // One shape serves every sweep, with the same 0.5 radius that the platform version passes.
    const btSphereShape sphere(0.5f);
    for (auto _ : state) {
        scene.runtime.Step(1.0f / 60.0f); // a frame passes, as in the game
        int hits = 0;
        for (const Query& query : scene.queries) {
            const btTransform from(btQuaternion::getIdentity(), Bt(query.origin));
            const btTransform to(btQuaternion::getIdentity(), Bt(query.origin + query.direction * kReach));
            btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
            callback.m_collisionFilterMask = static_cast<int>(LayerSet::DefaultRaycastLayers().mask);
            bullet.convexSweepTest(&sphere, from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

BENCHMARK(BM_CastRay)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CastRay_Baseline)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepSphere)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepSphere_Baseline)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
