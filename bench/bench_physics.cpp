// Cost of the physics step as the levels use it: one car driving among static boxes and trigger
// volumes, and the bookkeeping of many overlapping trigger pairs.

#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/Harness.h"

namespace {

using namespace engine;

GameObject& box(Scene& scene, const glm::vec3& at, const glm::vec3& size, bool trigger) {
  GameObject& o = scene.create_object(trigger ? "Trigger" : "Block");
  o.transform().set_position(at);
  auto& c = o.add_component<BoxCollider>();
  c.set_size(size);
  c.set_trigger(trigger);
  return o;
}

// A town: `blocks` blocks on a grid, clear of a yard where the car circles at full lock through
// 60 trigger volumes laid on its path.
void build_town(Scene& scene, int blocks = 300) {
  constexpr float kYard = 16.0f;
  const int columns = blocks > 300 ? 60 : 20;
  for (int i = 0; i < blocks; ++i) {
    float x = static_cast<float>(i % columns) * 12.0f - 114.0f;
    const float z = static_cast<float>(i / columns) * 12.0f - 84.0f;
    if (std::hypot(x - 6.0f, z) < kYard) x += 240.0f;
    box(scene, {x, 2, z}, {4, 4, 4}, false);
  }
  for (int i = 0; i < 60; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 60.0f;
    box(scene, {6.0f + 6.0f * std::cos(a), 1, 6.0f * std::sin(a)}, {1, 2, 1}, true);
  }
}

void BM_FixedStepCarTownAndTriggers(benchmark::State& state) {
  test::Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  h.load_file("scenes/open_road.json");
  build_town(h.scene());
  auto* car = h.find<VehicleController>();
  car->set_script_input(0.3f, 1.0f);
  h.frames(120);
  PhysicsWorld& world = *PhysicsWorld::current();
  for (auto _ : state) world.fixed_step();
  state.counters["trigger_pairs"] = static_cast<double>(world.trigger_pairs().size());
  state.counters["speed_kmh"] = car->speed_kmh();
}
BENCHMARK(BM_FixedStepCarTownAndTriggers)->Unit(benchmark::kMicrosecond);

// One car driving among `blocks` static boxes: what the idle world costs around the one body
// that moves.
void BM_FixedStepCarAmongStaticBoxes(benchmark::State& state) {
  test::Harness h(CONFETTI_TEST_DATA_DIR "/assets");
  h.load_file("scenes/open_road.json");
  const auto blocks = static_cast<int>(state.range(0));
  build_town(h.scene(), blocks);
  auto* car = h.find<VehicleController>();
  car->set_script_input(0.3f, 1.0f);
  h.frames(120);
  PhysicsWorld& world = *PhysicsWorld::current();
  for (auto _ : state) world.fixed_step();
  state.counters["ns_per_box"] = benchmark::Counter(
      static_cast<double>(blocks),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["speed_kmh"] = car->speed_kmh();
}
BENCHMARK(BM_FixedStepCarAmongStaticBoxes)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The same town with nobody moving: what the static world alone costs per step.
void BM_FixedStepTownOnly(benchmark::State& state) {
  test::Harness h;
  build_town(h.scene());
  h.frames(5);
  PhysicsWorld& world = *PhysicsWorld::current();
  for (auto _ : state) world.fixed_step();
}
BENCHMARK(BM_FixedStepTownOnly)->Unit(benchmark::kMicrosecond);

// Tracking 1,000 pairs that go on overlapping: observe them all, then sort out what changed.
void BM_PairTrackerThousandStaying(benchmark::State& state) {
  constexpr std::uint32_t kPairs = 1000;
  PairTracker tracker;
  std::vector<PairTracker::Key> entered, stayed, exited;
  for (auto _ : state) {
    entered.clear();
    stayed.clear();
    exited.clear();
    for (std::uint32_t i = 0; i < kPairs; ++i) tracker.observe(PairTracker::key(i % 40, 1000 + i));
    tracker.finish(entered, stayed, exited);
    benchmark::DoNotOptimize(stayed.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPairs);
}
BENCHMARK(BM_PairTrackerThousandStaying);

// The whole trigger path for 1,000 overlapping pairs: 10 bodies in 100 triggers each, found,
// tracked and sent as stays (to no handler).
void BM_StepWithThousandOverlappingPairs(benchmark::State& state) {
  test::Harness h;
  for (int i = 0; i < 100; ++i) {
    box(h.scene(), {static_cast<float>(i % 10) * 0.1f, 0, static_cast<float>(i / 10) * 0.1f},
        {20, 2, 20}, true);
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& o = box(h.scene(), {static_cast<float>(i) * 0.5f, 0, 0}, {1, 1, 1}, false);
    o.add_component<Rigidbody>().isKinematic = true;
  }
  h.frames(5);
  PhysicsWorld& world = *PhysicsWorld::current();
  for (auto _ : state) world.fixed_step();
  state.counters["trigger_pairs"] = static_cast<double>(world.trigger_pairs().size());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(world.trigger_pairs().size()));
}
BENCHMARK(BM_StepWithThousandOverlappingPairs)->Unit(benchmark::kMicrosecond);

}  // namespace
