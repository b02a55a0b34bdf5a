/*
 * Runs coroutine sequences and delayed calls on behalf of components, timed by the frame clock. A
 * started sequence runs at once up to its first wait; the awaiter then parks its SequenceState
 * with a wait kind and a wake time, and resumeWaiting or resumeEndOfFrame continues it when it is
 * due. Finishing and cancelling just set flags, because the coroutine frame may still be
 * executing; compact frees frames and drops entries once resumeDepth_ is back to zero. sequences_
 * keeps the states alive, while byHost_ holds weak references so that what a component started can
 * be stopped together.
 */
#include "platform/scene/scheduler.hpp"

#include <algorithm>

#include "platform/scene/component.hpp"

namespace platform {

// ---- Sequence plumbing ----------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    // Without this check a self-move would destroy the frame and leave the object empty.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // The source must give up the handle, or both destructors would destroy the same frame.
        o.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// Runs when the body has ended and returns the coroutine to continue with: a waiting sequence, or
// the no-op coroutine, which hands control back to whoever called resume. A promise without a
// state was never adopted, so there is nothing to finish.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    SequenceState* s = h.promise().state;
    if (!s) return std::noop_coroutine();
    Scheduler& sched = *s->scheduler;
    // The error is tested before finish, because finish reports it and then clears it.
    if (h.promise().error) {
        sched.finish(*s);
        return std::noop_coroutine();
    }
    sched.finish(*s);
    // Hand control straight back to a sequence awaiting this one, so it goes on in this frame.
    for (auto& w : s->waiters) {
        if (!w->cancelled && !w->done && w->wait == SequenceState::Wait::Other) {
            // Copied because w refers into the vector that the next line clears.
            auto next = w;
            s->waiters.clear();
            next->wait = SequenceState::Wait::Running;
            return next->handle;
        }
    }
    return std::noop_coroutine();
}

// The child runs up to its first wait inside startChild. If it ends there, returning false lets
// the parent continue without suspending. The parent is added to the waiters after that first run,
// so a child that ends at once finds nobody to resume.
bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    SequenceState* p = parent.promise().state;
    childState = p->scheduler->startChild(*p, child);
    if (!childState || childState->finished()) return false;
    p->wait = SequenceState::Wait::Other;
    childState->waiters.push_back(p->shared_from_this());
    return true;
}

bool SequenceHandle::running() const {
    return state_ && !state_->finished();
}

bool SequenceHandle::Awaiter::await_ready() const noexcept {
    return !target || target->finished();
}

// await_ready has already let through an empty or finished target, so target is set here.
bool SequenceHandle::Awaiter::await_suspend(Sequence::Handle waiter) {
    SequenceState* w = waiter.promise().state;
    w->wait = SequenceState::Wait::Other;
    target->waiters.push_back(w->shared_from_this());
    return true;
}

// Turns the awaited kind into a parked state. A time of zero or less becomes a next-frame wait, so
// such a wait still gives up the current frame.
void WaitAwaiter::await_suspend(Sequence::Handle h) {
    SequenceState* s = h.promise().state;
    SequenceState::Wait k = SequenceState::Wait::Scaled;
    switch (kind) {
        case Kind::Scaled:
            k = seconds > 0 ? SequenceState::Wait::Scaled : SequenceState::Wait::NextFrame;
            break;
        case Kind::Realtime:
            k = seconds > 0 ? SequenceState::Wait::Realtime : SequenceState::Wait::NextFrame;
            break;
        case Kind::NextFrame:
            k = SequenceState::Wait::NextFrame;
            break;
        case Kind::EndOfFrame:
            k = SequenceState::Wait::EndOfFrame;
            break;
    }
    s->scheduler->parkAfterWait(*s, k, seconds);
}

// compact empties the handle when it destroys a frame, so the frame is not destroyed a second time
// here.
SequenceState::~SequenceState() {
    if (handle) handle.destroy();
}

// ---- Scheduler --------------------------------------------------------------------------------

Scheduler::Scheduler(const Time& time, std::function<void(Component*, const char*, std::exception_ptr)> report)
    : time_(time), report_(std::move(report)) {}

Scheduler::~Scheduler() {
    // Frames may hold handles to world objects; they go first, while those still exist.
    sequences_.clear();
}

// Takes over the frame and links it both ways. The promise must know its state before the first
// resume, since the awaiters reach the scheduler through it. hostLife lets later code ask whether
// the host still exists without touching the host itself.
std::shared_ptr<SequenceState> Scheduler::adopt(Component& host, Sequence::Handle h) {
    auto s = std::make_shared<SequenceState>();
    s->handle = h;
    s->scheduler = this;
    s->host = &host;
    s->hostLife = host.life();
    h.promise().state = s.get();
    sequences_.push_back(s);
    byHost_[&host].push_back(s);
    return s;
}

// The body runs up to its first wait before this returns, so the handle may already be finished.
// An empty sequence gives an empty handle.
SequenceHandle Scheduler::start(Component& host, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    auto s = adopt(host, h);
    resume(*s);
    return SequenceHandle(s);
}

std::shared_ptr<SequenceState> Scheduler::startChild(SequenceState& parent, Sequence::Handle child) {
    if (!child) return nullptr;
    // The frame was handed over to this method, so it is destroyed here when there is no living
    // host to adopt it for.
    if (!parent.hostLife->alive) {
        child.destroy();
        return nullptr;
    }
    auto s = adopt(*parent.host, child);
    // Adopted but not run: marked cancelled, it counts as finished, and compact frees its frame.
    if (parent.cancelled) {
        s->cancelled = true;
        return s;
    }
    resume(*s);
    return s;
}

// resumeDepth_ counts nested resumes: a body that starts another sequence raises it from 1 to 2.
// compact does nothing until it returns to 0.
void Scheduler::resume(SequenceState& s) {
    s.wait = SequenceState::Wait::Running;
    ++resumeDepth_;
    s.handle.resume();
    --resumeDepth_;
}

// Scaled waits count from frameTime, which stands still while the time scale is 0; realtime waits
// do not. A scaled wait of 2.5 seconds begun at frameTime 10 gets wakeAt 12.5.
void Scheduler::parkAfterWait(SequenceState& s, SequenceState::Wait kind, double seconds) {
    s.wait = kind;
    s.waitFrame = time_.frameCount();
    if (kind == SequenceState::Wait::Scaled) s.wakeAt = time_.frameTime + seconds;
    if (kind == SequenceState::Wait::Realtime) s.wakeAt = time_.realtimeSinceStartup() + seconds;
}

void Scheduler::finish(SequenceState& s) {
    s.done = true;
    if (auto& err = s.handle.promise().error) {
        // The host pointer dangles once its component is gone, so a dead host is reported as null.
        report_(s.hostLife->alive ? s.host : nullptr, "sequence", err);
        err = nullptr;
    }
}

// Marks the sequence and leaves its frame alone, since a sequence may stop itself while it is
// running.
void Scheduler::cancel(SequenceState& s) {
    if (s.finished()) return;
    s.cancelled = true;
    // Whoever awaited a stopped sequence goes on next frame rather than hanging forever.
    for (auto& w : s.waiters) {
        if (w->wait == SequenceState::Wait::Other && !w->finished()) {
            w->wait = SequenceState::Wait::NextFrame;
            w->waitFrame = time_.frameCount();
        }
    }
    s.waiters.clear();
}

void Scheduler::stop(const SequenceHandle& handle) {
    if (handle.state()) cancel(*handle.state());
}

void Scheduler::stopHost(const Component* host) {
    auto it = byHost_.find(host);
    if (it == byHost_.end()) return;
    for (auto& weak : it->second)
        if (auto s = weak.lock()) cancel(*s);
    it->second.clear();
}

// The map key is an address that a later component may reuse, so the entry must go along with the
// sequences and delayed calls.
void Scheduler::forgetHost(const Component* host) {
    stopHost(host);
    byHost_.erase(host);
    cancelInvokes(host);
}

// A wait begun in frame 10 is due in frame 11 at the earliest, whatever its length. The 1e-9
// tolerance absorbs rounding in the summed times. End-of-frame waits and waits on another sequence
// are resumed elsewhere.
bool Scheduler::isDue(const SequenceState& s) const {
    if (s.finished() || time_.frameCount() <= s.waitFrame) return false;
    switch (s.wait) {
        case SequenceState::Wait::NextFrame:
            return true;
        case SequenceState::Wait::Scaled:
            return time_.frameTime >= s.wakeAt - 1e-9;
        case SequenceState::Wait::Realtime:
            return time_.realtimeSinceStartup() >= s.wakeAt - 1e-9;
        default:
            return false;
    }
}

void Scheduler::resumeWaiting() {
    // Sequences started while this runs are not resumed again in the same pass.
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the state, not to the vector slot, so it stays valid when a resumed sequence
        // starts others and sequences_ reallocates.
        SequenceState& s = *sequences_[i];
        if (isDue(s)) resume(s);
    }
    const size_t calls = invocations_.size();
    for (size_t i = 0; i < calls; ++i) {
        Invocation& inv = invocations_[i];
        if (inv.cancelled || !inv.hostLife->alive) {
            inv.cancelled = true;
            continue;
        }
        if (time_.frameCount() <= inv.createdFrame || time_.frameTime < inv.at - 1e-9) continue;
        std::function<void()> fn = inv.fn;  // the call may add invocations and move this one
        Component* host = inv.host;
        // Settled before the call, so a one-shot call no longer counts in isInvoking while it
        // runs. A repeat advances from its planned time, not from now: due at 1.0 with interval
        // 0.5 and run at 1.3, it is next due at 1.5. The 1e-6 minimum keeps the due time moving
        // when the interval is zero.
        if (invocations_[i].repeating) {
            invocations_[i].at += std::max(invocations_[i].interval, 1e-6);
        } else {
            invocations_[i].cancelled = true;
        }
        try {
            fn();
        } catch (...) {
            report_(host, "invoke", std::current_exception());
        }
    }
    compact();
}

// There is no waitFrame test here, so a sequence that parked earlier in this frame continues in
// this same frame.
void Scheduler::resumeEndOfFrame() {
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceState& s = *sequences_[i];
        if (!s.finished() && s.wait == SequenceState::Wait::EndOfFrame) resume(s);
    }
    compact();
}

void Scheduler::compact() {
    if (resumeDepth_ > 0) return;
    std::erase_if(sequences_, [](const std::shared_ptr<SequenceState>& s) {
        if (!s->finished()) return false;
        // A frame is freed only once nobody holds it mid-resume (resumeDepth_ is 0 here).
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
        return true;
    });
    std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
    // Comes after the erasing above, because a weak entry expires once the last shared reference
    // is gone.
    for (auto it = byHost_.begin(); it != byHost_.end();) {
        std::erase_if(it->second, [](const std::weak_ptr<SequenceState>& w) { return w.expired(); });
        it = it->second.empty() ? byHost_.erase(it) : std::next(it);
    }
}

size_t Scheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->finished(); }));
}

std::uint64_t Scheduler::invoke(Component& host, std::function<void()> fn, double delay, double interval,
                                bool repeating) {
    // A negative delay counts as zero, and createdFrame holds the call back until a later frame
    // even then.
    std::uint64_t id = nextInvokeId_++;
    invocations_.push_back(Invocation{id, &host, host.life(), std::move(fn), time_.frameTime + std::max(delay, 0.0),
                                      interval, repeating, time_.frameCount()});
    return id;
}

// Entries are marked, not erased, because a delayed call may cancel others while resumeWaiting is
// indexing the list.
void Scheduler::cancelInvoke(std::uint64_t id) {
    for (auto& i : invocations_)
        if (i.id == id) i.cancelled = true;
}

void Scheduler::cancelInvokes(const Component* host) {
    for (auto& i : invocations_)
        if (i.host == host) i.cancelled = true;
}

bool Scheduler::isInvoking(const Component* host) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [&](const Invocation& i) { return i.host == host && !i.cancelled; });
}

}  // namespace platform
