#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/time/sequence.hpp"
#include "platform/time/time.hpp"

namespace platform {

struct SequenceState : std::enable_shared_from_this<SequenceState> {
    enum class Wait { Running, Scaled, Realtime, NextFrame, EndOfFrame, Other };
    Sequence::Handle handle;
    Scheduler* scheduler = nullptr;
    Component* host = nullptr;
    std::shared_ptr<Life> hostLife;
    Wait wait = Wait::Running;
    double wakeAt = 0;
    std::uint64_t waitFrame = 0;  // frame in which the wait began; never resumes in that frame
    bool cancelled = false;
    bool done = false;
    std::vector<std::shared_ptr<SequenceState>> waiters;  // sequences awaiting this one

    ~SequenceState();
    bool finished() const { return done || cancelled; }
};

// Runs the timed sequences and delayed calls of one world, once per frame, on the main thread.
class Scheduler {
public:
    // `report` receives errors escaping a sequence or a delayed call (host, what happened).
    Scheduler(const Time& time, std::function<void(Component*, const char*, std::exception_ptr)> report);
    ~Scheduler();

    SequenceHandle start(Component& host, Sequence sequence);
    // Starts `child` on the host of the running sequence `parent` (awaiting a sequence).
    std::shared_ptr<SequenceState> startChild(SequenceState& parent, Sequence::Handle child);
    void stop(const SequenceHandle& handle);
    void stopHost(const Component* host);  // its object was deactivated or destroyed

    std::uint64_t invoke(Component& host, std::function<void()> fn, double delay, double interval, bool repeating);
    void cancelInvoke(std::uint64_t id);
    void cancelInvokes(const Component* host);
    bool isInvoking(const Component* host) const;
    void forgetHost(const Component* host);  // the host is destroyed: its sequences and calls end

    void resumeWaiting();  // after update: elapsed waits, next-frame waits, due calls
    void resumeEndOfFrame();
    size_t runningCount() const;

    const Time& time() const { return time_; }
    void parkAfterWait(SequenceState& s, SequenceState::Wait kind, double seconds);
    void finish(SequenceState& s);

private:
    struct Invocation {
        std::uint64_t id;
        Component* host;
        std::shared_ptr<Life> hostLife;
        std::function<void()> fn;
        double at;
        double interval;
        bool repeating;
        std::uint64_t createdFrame;
        bool cancelled = false;
    };

    std::shared_ptr<SequenceState> adopt(Component& host, Sequence::Handle h);
    void resume(SequenceState& s);
    void cancel(SequenceState& s);
    void compact();
    bool isDue(const SequenceState& s) const;

    const Time& time_;
    std::function<void(Component*, const char*, std::exception_ptr)> report_;
    std::vector<std::shared_ptr<SequenceState>> sequences_;
    std::unordered_map<const Component*, std::vector<std::weak_ptr<SequenceState>>> byHost_;
    std::vector<Invocation> invocations_;
    std::uint64_t nextInvokeId_ = 1;
    int resumeDepth_ = 0;  // frames are only freed outside any resume
};

}  // namespace platform
