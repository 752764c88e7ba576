// Waiting routines: C++20 coroutines owned by a component, resumed by the engine.
#pragma once

#include <cstdint>
#include <exception>

#include "platform/core/coroutine.h"

namespace sky {

class Component;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, PhysicsStep, Child };

class Routine {
  public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct promise_type {
        Component* owner = nullptr;
        Handle parent;  // the routine that awaits this one, if any
        WaitKind wait = WaitKind::None;
        double deadline = 0;
        std::uint64_t frame = 0;
        bool cancelled = false;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // co_await on a routine runs it under the same owner and waits for it to end.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return {Release()}; }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Resumes on the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of scaled time have passed; stretches with the time scale.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once this many real seconds have passed, whatever the time scale. The same object
// can be awaited again and again: each wait counts from its own start.
class WaitForSecondsRealtime {
  public:
    explicit WaitForSecondsRealtime(float s) : seconds_(s) {}
    float seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

  private:
    float seconds_;
};

}  // namespace sky
