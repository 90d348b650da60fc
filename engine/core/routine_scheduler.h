#pragma once
// The scheduler that owns every running routine and resumes it when its wait is over. Timed
// waits sit in two min-heaps (scaled and real time) so a frame touches only the routines that are
// due: ten thousand routines waiting on seconds cost a heap peek per frame, not a scan.
// Records are kept in a slot table; ids carry a generation so a stale id never resumes a reused
// slot. Main thread only.

#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it at once up to its first wait. Returns its id, or 0 when it
    // finished (or failed) during that first run.
    std::uint64_t Start(Behaviour* owner, Routine routine, std::uint64_t parent = 0);
    void Stop(std::uint64_t id);
    void StopAll(const Behaviour* owner);
    bool IsAlive(std::uint64_t id) const;

    // Frame phases, called by the runtime with the current times.
    void BeginFrame(int frame);
    void ResumeAfterUpdate(double scaledTime, double realTime);
    void ResumeAfterFixedStep();
    void ResumeEndOfFrame();

    std::size_t RunningCount() const { return live_; }

    // Used by the awaiters.
    void Suspend(std::uint64_t id, Routine::Wait wait);
    void SetParent(std::uint64_t child, std::uint64_t parent);
    Behaviour* OwnerOf(std::uint64_t id) const;
    int currentFrame() const { return frame_; }
    double scaledNow() const { return scaledNow_; }
    double realNow() const { return realNow_; }

private:
    struct Record {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t waitSerial = 0;
        Routine::Wait wait;
        std::uint64_t parent = 0;
        int registeredFrame = -1;
        bool running = false;
        bool stopRequested = false;
        bool inUse = false;
    };
    struct TimedEntry {
        double until;
        std::uint64_t order;
        std::uint64_t id;
        std::uint32_t waitSerial;
        bool operator>(const TimedEntry& o) const { return until != o.until ? until > o.until : order > o.order; }
    };
    using TimedHeap = std::priority_queue<TimedEntry, std::vector<TimedEntry>, std::greater<>>;

    Record* Find(std::uint64_t id);
    const Record* Find(std::uint64_t id) const;
    void Resume(std::uint64_t id);
    void Finish(std::uint64_t id);
    void Free(std::uint64_t id);
    void ResumeList(std::vector<std::uint64_t>& list, WaitKind kind);
    void ResumeDue(TimedHeap& heap, double now);
    static std::uint64_t MakeId(std::uint32_t index, std::uint32_t generation) {
        return (static_cast<std::uint64_t>(generation) << 32) | (index + 1u);
    }

    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint64_t> nextFrame_, fixed_, endOfFrame_, predicates_;
    TimedHeap scaled_, real_;
    std::uint64_t order_ = 0;
    std::size_t live_ = 0;
    int frame_ = 0;
    double scaledNow_ = 0, realNow_ = 0;
};

// The scheduler that the routine being started belongs to (set by the runtime).
RoutineScheduler*& CurrentRoutineScheduler();

}  // namespace engine
