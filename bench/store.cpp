// The store at sizes far beyond the game's own (a few dozen keys), as a
// hostile or hand-grown file may make it. Targets: a lookup in a store of a
// million keys costs a hash, microseconds at most; handing a save of a
// 100 MB store to the writer thread, and the first change after it, cost
// the game thread well under a frame (16.7 ms), whatever the size.
#include "engine/data/TempFolder.h"

#include "data/UserStore.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

eng::UserStore& filledStore(const TempFolder& folder, int keys, std::size_t valueBytes)
{
    eng::UserStore& store = eng::UserStore::instance();
    store.openAt(folder.path().string());
    const std::string value(valueBytes, 'v');
    for (int i = 0; i < keys; ++i)
        store.setString("Key" + std::to_string(i), value);
    return store;
}

void BM_LookupInAMillionKeys(benchmark::State& state)
{
    const TempFolder folder;
    eng::UserStore& store = filledStore(folder, 1'000'000, 8);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getString("Key" + std::to_string(i)));
        i = (i + 7919) % 1'000'000;
    }
    store.openAt("");
}
BENCHMARK(BM_LookupInAMillionKeys)->Unit(benchmark::kMicrosecond);

// What a save costs the game thread: the hand-over, then the next change
// while the writer still holds the snapshot. Args: keys, bytes per value
// (both about 100 MB).
void BM_SaveOfA100MBStoreOnTheGameThread(benchmark::State& state)
{
    const TempFolder folder;
    eng::UserStore& store = filledStore(folder, int(state.range(0)), std::size_t(state.range(1)));
    int round = 0;
    for (auto _ : state) {
        store.setInt("Key0", ++round);
        store.flushInBackground();
        store.setInt("Key1", round);
        state.PauseTiming();
        store.waitForWrites();
        state.ResumeTiming();
    }
    store.openAt("");
}
BENCHMARK(BM_SaveOfA100MBStoreOnTheGameThread)
    ->Args({1'000'000, 100})
    ->Args({100, 1'000'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The whole save, text made and written on the writer thread: what the
// game thread used to wait for at every save before the text moved there.
void BM_WholeSaveOfA100MBStore(benchmark::State& state)
{
    const TempFolder folder;
    eng::UserStore& store = filledStore(folder, int(state.range(0)), std::size_t(state.range(1)));
    int round = 0;
    for (auto _ : state) {
        store.setInt("Key0", ++round);
        store.flush();
    }
    store.openAt("");
}
BENCHMARK(BM_WholeSaveOfA100MBStore)
    ->Args({1'000'000, 100})
    ->Args({100, 1'000'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
