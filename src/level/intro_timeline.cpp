// The intro runs in game time, like the rest of the opening.
#include "level/intro_timeline.h"

#include "level/gameplay_context.h"
#include "level/start_cut_scene.h"

namespace sky {

// Lays out the whole intro as one sequence in Start, then lets it run: the camera's flight first,
// then callbacks into StartCutScene at fixed gaps. LateUpdate keeps the camera turned to its
// target while the sequence moves it, and OnDestroy stops what is left. The context must be filled
// in before Start, which reads StartCutScene from it once.
const ClassInfo& IntroTimeline::StaticInfo() {
    static const ClassInfo info =
        Describe<IntroTimeline>("IntroTimeline")
            .Field("context", &IntroTimeline::context)
            .Field("camera", &IntroTimeline::camera)
            .Field("path", &IntroTimeline::path)
            .Field("lookAt", &IntroTimeline::lookAt)
            .Field("flightSeconds", &IntroTimeline::flightSeconds)
            .Field("countStepSeconds", &IntroTimeline::countStepSeconds)
            .Computed("totalSeconds", [](const IntroTimeline& t) { return t.totalSeconds(); });
    return info;
}

void IntroTimeline::Start() {
    StartCutScene* cutScene = context->startCutScene;
    // Wraps a StartCutScene method as a callback. It holds a plain pointer, so the sequence must
    // not outlive that component.
    auto moment = [cutScene](void (StartCutScene::*op)()) {
        return [cutScene, op] { (cutScene->*op)(); };
    };
    sequence_ = NewSequence();
    if (camera && !path.empty()) {
        camera->transform().SetPosition(path.front());
        // Four points make three legs, so 1.5 seconds gives 0.5 each; the max avoids dividing by
        // zero when there is one point.
        const float leg =
            flightSeconds / static_cast<float>(std::max<std::size_t>(1, path.size() - 1));
        // Legs take equal time whatever their length, so widely spaced points are flown faster.
        for (std::size_t i = 1; i < path.size(); ++i)
            sequence_.Append(
                TweenPosition(camera->transform(), path[i], leg).SetEase(Ease::Linear));
        // A single point has no legs; the wait keeps the later moments on time.
        if (path.size() == 1) sequence_.AppendInterval(flightSeconds);
    } else {
        sequence_.AppendInterval(flightSeconds);
    }
    sequence_.AppendCallback(moment(&StartCutScene::ShowVehicleCamera));
    // With the default times the chase camera comes at 1.5 seconds, three at 1.6, two at 2.4, one
    // at 3.2, and go with the controls at 4.0. totalSeconds repeats this sum, so a changed gap
    // must be changed there too.
    sequence_.AppendInterval(0.1f);
    sequence_.AppendCallback(moment(&StartCutScene::Play3Sound));
    sequence_.AppendInterval(countStepSeconds);
    sequence_.AppendCallback(moment(&StartCutScene::Play2Sound));
    sequence_.AppendInterval(countStepSeconds);
    sequence_.AppendCallback(moment(&StartCutScene::Play1Sound));
    sequence_.AppendInterval(countStepSeconds);
    sequence_.AppendCallback(moment(&StartCutScene::PlayGoSound));
    sequence_.AppendCallback(moment(&StartCutScene::ShowButtons));
}

void IntroTimeline::LateUpdate() {
    if (camera && camera->activeInHierarchy()) camera->transform().LookAt(lookAt);
}

void IntroTimeline::OnDestroy() {
    // Pending callbacks would otherwise still call into the scene after this component has gone.
    sequence_.Kill();
}

}  // namespace sky
