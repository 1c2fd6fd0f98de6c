// The engine's handlers alone: what a tick, a STOP and a history push cost.
#include "allocation_counter.h"
#include "draw/board.h"
#include "draw/final_pick.h"
#include "draw/random_source.h"
#include "draw/tick.h"
#include "history/history.h"

#include <benchmark/benchmark.h>

namespace yomisuke {
namespace {

// Moves 1 ms per read, as the real clock does while the slots spin.
struct SteppingClock {
    std::uint32_t now = 45'296'789;
    std::uint32_t operator()() { return now = nextMillisecond(now); }
};

void Tick(benchmark::State& state) {
    RandomSource random{SteppingClock{}};
    Board board;
    board.kind = static_cast<BetKind>(state.range(0));
    const long before = allocations;
    for (auto _ : state) {
        tick(board, random);
        benchmark::DoNotOptimize(board);
    }
    state.counters["allocations"] =
        benchmark::Counter(double(allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Tick)->DenseRange(0, 3)->ArgName("kind");

void Stop(benchmark::State& state) {
    RandomSource random{SteppingClock{}};
    Board spun;
    spun.kind = BetKind::ThreeInOrder;
    spun.maximum = 3;
    spun.repeatsAllowed = state.range(0) == 1;
    tick(spun, random);
    spun.lastDraws = {"2", "2", "3"}; // a repeat: without repeats, STOP draws again
    for (auto _ : state) {
        Board board = spun;
        finalPick(board, random);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(Stop)->Arg(1)->Arg(0)->ArgName("repeats_allowed");

void HistoryPush(benchmark::State& state) {
    Board board;
    board.kind = BetKind::ThreeAnyOrder;
    board.slots = {"12", "34", "56"};
    History history;
    for (auto _ : state) {
        pushHistory(history, board);
        benchmark::DoNotOptimize(history);
    }
}
BENCHMARK(HistoryPush);

} // namespace
} // namespace yomisuke

BENCHMARK_MAIN();
