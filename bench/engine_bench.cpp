// Engine frame costs: a headless frame over many idle components, and resuming many routines.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/core.h"

namespace sky {
namespace {

// A component that overrides no hook: what the frame loop costs by itself.
class Idle : public Component {
    SKY_COMPONENT(Idle)
};

const ClassInfo& Idle::StaticInfo() {
    static const ClassInfo info = Describe<Idle>("Idle");
    return info;
}

Routine EveryFrame() {
    for (;;) co_await NextFrame{};
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("Idle").AddComponent<Idle>();
    engine.Frame();  // every Start out of the way
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameResumingRoutines(benchmark::State& state) {
    Engine engine;
    Idle& host = GameObject::Create("Host").AddComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i) host.StartCoroutine(EveryFrame());
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
