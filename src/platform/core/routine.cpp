// The awaitables hand their routine to the engine's scheduler.
#include "platform/core/routine.h"

#include "platform/core/engine.h"

namespace sky {

// By the coroutine protocol, returning true leaves the parent suspended and false resumes it at
// once.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    return Engine::Get().StartChild(parent, child);
}

// The coroutine already counts as suspended when this runs, so its handle can be passed on.
void NextFrame::await_suspend(Routine::Handle h) const {
    Engine::Get().Wait(h, WaitKind::NextFrame, 0);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    Engine::Get().Wait(h, WaitKind::PhysicsStep, 0);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Engine::Get().Wait(h, WaitKind::ScaledSeconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Engine::Get().Wait(h, WaitKind::RealSeconds, seconds_);
}

}  // namespace sky
