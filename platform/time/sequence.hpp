#pragma once
// Timed sequences: C++20 coroutines hosted by a component and resumed by the world's scheduler.
//
//   Sequence Door::openAndClose() {
//       animation->play("open");
//       co_await wait(2.0f);          // scaled game time; wait(0) resumes next frame
//       animation->play("close");
//   }
//   startSequence(openAndClose());   // runs at once up to the first wait
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace platform {

class Scheduler;
class Component;
struct SequenceState;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceState* state = nullptr;
        std::exception_ptr error;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // Awaiting a sequence starts it on the same host and resumes the caller when it ends.
    struct ChildAwaiter {
        Handle child;
        std::shared_ptr<SequenceState> childState;
        bool await_ready() noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() noexcept {}
    };

    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    ChildAwaiter operator co_await() && { return ChildAwaiter{release(), nullptr}; }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Refers to a started sequence; empty when the start was refused.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<SequenceState> s) : state_(std::move(s)) {}
    bool running() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<SequenceState>& state() const { return state_; }

    // Awaiting a handle waits until that sequence has ended (or was stopped).
    struct Awaiter {
        std::shared_ptr<SequenceState> target;
        bool await_ready() const noexcept;
        bool await_suspend(Sequence::Handle waiter);
        void await_resume() noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<SequenceState> state_;
};

struct WaitAwaiter {
    enum class Kind { Scaled, Realtime, NextFrame, EndOfFrame } kind;
    double seconds = 0;
    bool await_ready() noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() noexcept {}
};

// Waits in scaled game time; a wait of 0 or less resumes on the next frame.
inline WaitAwaiter wait(double seconds) {
    return {WaitAwaiter::Kind::Scaled, seconds};
}
inline WaitAwaiter waitRealtime(double seconds) {
    return {WaitAwaiter::Kind::Realtime, seconds};
}
inline WaitAwaiter nextFrame() {
    return {WaitAwaiter::Kind::NextFrame, 0};
}
inline WaitAwaiter endOfFrame() {
    return {WaitAwaiter::Kind::EndOfFrame, 0};
}

}  // namespace platform
