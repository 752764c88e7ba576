// What a window frame does to find what it draws, over the gameplay scene: the registered render
// components (cameras, light, settings, particles, car bodies, renderers and shapes), against a
// walk over every component with a type test, as the renderer once did each frame.
#include <benchmark/benchmark.h>

#include "headless_app.h"
#include "platform/render/render.h"
#include "platform/vehicle/vehicle.h"

namespace sky {
namespace {

using bench::HeadlessApp;

template <class T>
int CountLive() {
    int n = 0;
    for (T* c : T::Live()) n += c->isActiveAndEnabled() ? 1 : 0;
    return n;
}

void BM_WindowFrameGather(benchmark::State& state) {
    HeadlessApp app("render-lookups");
    app.engine().LoadScene(3);
    app.engine().RunFrames(5);
    const bool scan = state.range(0) == 1;
    for (auto _ : state) {
        int found = 0;
        if (scan) {
            for (Component* c : Engine::Get().components()) {
                const bool drawn = dynamic_cast<Camera*>(c) || dynamic_cast<Light*>(c) ||
                                   dynamic_cast<RenderSettings*>(c) ||
                                   dynamic_cast<ParticleEffect*>(c) || dynamic_cast<CarBody*>(c) ||
                                   dynamic_cast<MeshRenderer*>(c) || dynamic_cast<MeshShape*>(c);
                found += drawn && c->isActiveAndEnabled() ? 1 : 0;
            }
        } else {
            found += static_cast<int>(Camera::AllActive().size());
            found += Light::main() ? 1 : 0;
            found += RenderSettings::current() ? 1 : 0;
            found += CountLive<ParticleEffect>() + CountLive<CarBody>() +
                     CountLive<MeshRenderer>() + CountLive<MeshShape>();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["components"] = static_cast<double>(Engine::Get().components().size());
    state.counters["drawn"] =
        CountLive<MeshRenderer>() + CountLive<MeshShape>() + CountLive<CarBody>();
    state.SetLabel(scan ? "every component, type-tested" : "registered on enable");
}
BENCHMARK(BM_WindowFrameGather)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
