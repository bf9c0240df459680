// Frame, sequence and scene-load costs of the engine core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "support/Harness.h"

namespace engine::bench {
namespace {

// ClobberMemory makes the compiler assume that memory has changed, so Update is not an empty body,
// yet it adds no work of its own: the figure is what the engine spends reaching the component.
class Idle : public Behaviour {
 public:
  static void describe(Schema<Idle>&) {}
  void Update() override { benchmark::ClobberMemory(); }
};
ENGINE_REGISTER(Idle);

class Napper : public Behaviour {
 public:
  static void describe(Schema<Napper>&) {}
  // The loop has no exit, so a started sequence never finishes: each resume runs only to the next
  // co_await, and the number of waiting sequences stays constant while the benchmark runs.
  Sequence Nap() {
    for (;;) co_await next_frame();
  }
};
ENGINE_REGISTER(Napper);

void BM_FrameWithIdleComponents(benchmark::State& state) {
  test::Harness h;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) h.scene().create_object("o").add_component<Idle>();
  // These frames run untimed, so work done only on a component's first frames stays out of the
  // figure.
  h.frames(2);
  for (auto _ : state) h.engine().frame(1.0f / 60.0f);
  // The rate is count times iterations over the elapsed time, and kInvert turns it into seconds
  // per component: 10000 components in a 50 us frame give 5e-9, or 5 ns.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_ResumeSequencesEveryFrame(benchmark::State& state) {
  test::Harness h;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& n = h.scene().create_object("n").add_component<Napper>();
    n.start_sequence(n.Nap());
  }
  h.frames(2);
  for (auto _ : state) h.engine().frame(1.0f / 60.0f);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeSequencesEveryFrame)->Arg(1000);

// A scene of `count` objects in groups of ten: a parent with a position and nine tagged, turned
// children carrying a Text each, as the towns and lots are built.
void write_scene(const std::filesystem::path& file, int count) {
  std::ofstream scene(file);
  scene << R"({"objects": [)";
  // Integer division writes whole groups only: 1000 gives 100 groups of one parent and nine
  // children, exactly 1000 objects, while 1005 would give the same 1000.
  for (int i = 0; i < count / 10; ++i) {
    scene << (i ? "," : "") << R"({"name": "Group)" << i
          << R"(", "position": [1, 2, 3], "children": [)";
    for (int j = 0; j < 9; ++j) {
      scene
          << (j ? "," : "") << R"({"name": "Prop)" << j
          << R"(", "tag": "Obstacle", "rotation": [0, 45, 0], "components": [{"type": "Text", "text": "x"}]})";
    }
    scene << "]}";
  }
  scene << "]}";
}

void BM_LoadScene(benchmark::State& state) {
  // The process id keeps two runs at the same time from sharing a directory.
  const auto dir =
      std::filesystem::temp_directory_path() / ("confetti-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the harness is given the directory.
  std::ofstream(dir / "build.json")
      << R"({"scenes": [{"name": "Big", "file": "scenes/big.json"}]})";
  const auto count = static_cast<int>(state.range(0));
  write_scene(dir / "scenes/big.json", count);
  test::Harness h(dir.string());
  for (auto _ : state) {
    h.load(0);
  }
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::bench
