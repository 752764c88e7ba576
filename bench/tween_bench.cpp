// Cost of one tween phase with many live tweens on separate objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/core.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sky {
namespace {

// Long enough that no tween ends while the benchmark runs.
constexpr float kForever = 1e9f;

void StartMixed(GameObject& o, int i) {
    switch (i % 6) {
        case 0:
            TweenLocalPosition(o.transform(), {1, 2, 3}, kForever);
            break;
        case 1:
            TweenPosition(o.transform(), {3, 2, 1}, kForever).SetEase(Ease::OutBack);
            break;
        case 2:
            TweenAnchoredPosition(*o.GetComponent<RectTransform>(), {0, 0}, kForever);
            break;
        case 3:
            TweenAlpha(*o.GetComponent<Image>(), 0, kForever).SetUnscaled();
            break;
        case 4:
            TweenFillAmount(*o.GetComponent<Image>(), 0.5f, kForever).SetEase(Ease::InOutQuad);
            break;
        default:
            TweenLocalRotation(o.transform(), {0, 90, 0}, kForever);
            break;
    }
}

// state.range(0): 0 all local-position tweens, 1 a mix of every kind but shakes, 2 shakes.
void BM_AdvanceTweens(benchmark::State& state) {
    Engine engine;
    TweenManager tweens;
    const int count = 1000;
    for (int i = 0; i < count; ++i) {
        GameObject& o = GameObject::Create("T");
        o.AddComponent<RectTransform>();
        o.AddComponent<Image>();
        if (state.range(0) == 0)
            TweenLocalPosition(o.transform(), {1, 2, 3}, kForever);
        else if (state.range(0) == 1)
            StartMixed(o, i);
        else
            ShakePosition(o.transform(), 1000);
    }
    // One frame so that the clock holds a frame time and every tween has read its start.
    engine.Frame();
    for (auto _ : state) tweens.AdvanceTweens();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceTweens)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
