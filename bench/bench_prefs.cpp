// Cost of the preference store as the game uses it: one key per call, every write durable.
// Each write is timed on its own, so besides Google Benchmark's mean the figures include the
// median and the 99th percentile of single writes (p50_us, p99_us, max_us).

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

class TempStore {
 public:
  TempStore() {
    std::string pattern = fs::temp_directory_path() / "confetti-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TempStore() {
    prefs_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

  bool ok() const { return !dir_.empty(); }
  engine::Prefs& open() {
    prefs_ = engine::Prefs::open_file(dir_ / "prefs.db");
    return *prefs_;
  }

 private:
  fs::path dir_;
  std::unique_ptr<engine::Prefs> prefs_;
};

double percentile_us(std::vector<double> seconds, double fraction) {
  if (seconds.empty()) return 0;
  std::sort(seconds.begin(), seconds.end());
  // Nearest rank: the smallest sample that at least `fraction` of all samples do not exceed.
  const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(seconds.size())));
  return seconds[std::clamp<size_t>(rank, 1, seconds.size()) - 1] * 1e6;
}

bool errors_logged() {
  const auto& lines = engine::Log::lines();
  return std::any_of(lines.begin(), lines.end(),
                     [](const auto& line) { return line.level == engine::LogLevel::Error; });
}

template <typename Operation>
void time_each(benchmark::State& state, Operation operation) {
  std::vector<double> samples;
  samples.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    samples.push_back(took.count());
  }
  state.counters["p50_us"] = percentile_us(samples, 0.50);
  state.counters["p99_us"] = percentile_us(samples, 0.99);
  state.counters["max_us"] = percentile_us(samples, 1.0);
  // A store that fell back to memory would make the figures meaningless.
  if (errors_logged()) state.SkipWithError("the store logged errors");
}

void BM_DurableWrite(benchmark::State& state) {
  engine::Log::clear();
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no temp dir");
  auto& prefs = store.open();
  int value = 0;
  time_each(state, [&] { prefs.set_int("TotalCoins", ++value); });
}
BENCHMARK(BM_DurableWrite)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// Read, change, write: what one coin award costs.
void BM_CounterUpdate(benchmark::State& state) {
  engine::Log::clear();
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no temp dir");
  auto& prefs = store.open();
  time_each(state, [&] { prefs.set_int("TotalCoins", prefs.get_int("TotalCoins") + 1500); });
}
BENCHMARK(BM_CounterUpdate)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);

void BM_Read(benchmark::State& state) {
  engine::Log::clear();
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no temp dir");
  auto& prefs = store.open();
  for (int i = 0; i < 40; ++i) prefs.set_int(fmt::format("LevelUnlocked{}", i), 1);
  time_each(state, [&] { benchmark::DoNotOptimize(prefs.get_int("LevelUnlocked20")); });
}
BENCHMARK(BM_Read)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
