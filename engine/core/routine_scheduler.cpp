/*
 * Drives coroutine frames held in reusable record slots, each addressed by an id that goes stale
 * when its slot is freed. Awaiting a wait inside a routine files its id through Suspend into a
 * queue or time heap for that kind of wait; the per-phase Resume functions later take ids out,
 * drop stale ones and run the rest to their next wait. A routine that ends goes through Finish,
 * which logs an escaped exception and resumes a waiting parent. BeginFrame must set the frame
 * number before a frame's phases run, because several waits are held back while their registration
 * frame is still the current one.
 */
#include "engine/core/routine_scheduler.h"

#include <exception>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

RoutineScheduler*& CurrentRoutineScheduler() {
    static RoutineScheduler* current = nullptr;
    return current;
}

// ---- awaiters -------------------------------------------------------------------------------

void Routine::WaitAwaiter::await_suspend(Handle h) {
    promise_type& p = h.promise();
    p.scheduler->Suspend(p.id, std::move(wait));
}

// The deadline is absolute and fixed when the wait is awaited: with Time::time at 10.0, a wait of
// 0.5 scaled seconds gives until = 10.5.
Routine::WaitAwaiter Routine::promise_type::Timed(WaitKind kind, float seconds) {
    double now = kind == WaitKind::ScaledSeconds ? Time::time : Time::unscaledTime;
    WaitAwaiter a = Of(kind);
    a.wait.until = now + static_cast<double>(seconds);
    return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& op) {
    // The lambda's own copy keeps the operation alive for as long as the routine waits on it. A
    // null operation counts as done, so the routine resumes at a later predicate check.
    std::shared_ptr<AsyncOperation> keep = op;
    return Condition([keep] { return !keep || keep->isDone(); }, false);
}

bool Routine::await_suspend(Handle parent) {
    promise_type& p = parent.promise();
    RoutineScheduler* scheduler = p.scheduler;
    // The child gets the parent's owner, so StopAll on that behaviour reaches both. It runs to its
    // first wait inside this call, before the parent link exists.
    std::uint64_t child = scheduler->Start(scheduler->OwnerOf(p.id), std::move(*this));
    if (child == 0) return false;  // ran to its end at once: the parent goes straight on
    scheduler->SetParent(child, p.id);
    Routine::Wait wait;
    wait.kind = WaitKind::Child;
    scheduler->Suspend(p.id, std::move(wait));
    return true;
}

// ---- scheduler ------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (Record& r : records_)
        if (r.inUse && r.handle) r.handle.destroy();
}

// The low 32 bits hold the slot index plus one, so id 0 is never valid; the high 32 bits hold the
// generation. For example 0x0000000200000003 means records_[2], and only while that slot is in use
// at generation 2.
RoutineScheduler::Record* RoutineScheduler::Find(std::uint64_t id) {
    std::uint32_t index = static_cast<std::uint32_t>(id & 0xffffffffu);
    if (index == 0 || index > records_.size()) return nullptr;
    Record& r = records_[index - 1];
    return r.inUse && r.generation == static_cast<std::uint32_t>(id >> 32) ? &r : nullptr;
}

const RoutineScheduler::Record* RoutineScheduler::Find(std::uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsAlive(std::uint64_t id) const { return Find(id) != nullptr; }

Behaviour* RoutineScheduler::OwnerOf(std::uint64_t id) const {
    const Record* r = Find(id);
    return r ? r->owner : nullptr;
}

std::uint64_t RoutineScheduler::Start(Behaviour* owner, Routine routine, std::uint64_t parent) {
    if (!routine.valid()) return 0;
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    r.handle = routine.Release();
    r.owner = owner;
    r.inUse = true;
    r.parent = parent;
    r.stopRequested = false;
    r.running = false;
    r.wait = {};
    std::uint64_t id = MakeId(index, r.generation);
    // The awaiters reach the scheduler through these two promise fields, so they must be set
    // before the first Resume.
    r.handle.promise().scheduler = this;
    r.handle.promise().id = id;
    ++live_;
    if (owner) ++owner->routineCount_;
    Resume(id);
    // The reference r is not used after Resume, since routines started meanwhile can grow
    // records_. A result of 0 means that the routine has already ended or was invalid.
    return IsAlive(id) ? id : 0;
}

void RoutineScheduler::SetParent(std::uint64_t child, std::uint64_t parent) {
    if (Record* r = Find(child)) r->parent = parent;
}

void RoutineScheduler::Suspend(std::uint64_t id, Routine::Wait wait) {
    Record* r = Find(id);
    if (!r) return;
    r->wait = std::move(wait);
    r->registeredFrame = frame_;
    // The new serial marks time heap entries from an earlier wait of this routine as outdated;
    // ResumeDue compares it.
    ++r->waitSerial;
    switch (r->wait.kind) {
        case WaitKind::NextFrame: nextFrame_.push_back(id); break;
        case WaitKind::FixedUpdate: fixed_.push_back(id); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(id); break;
        case WaitKind::Predicate: predicates_.push_back(id); break;
        case WaitKind::ScaledSeconds: scaled_.push({r->wait.until, ++order_, id, r->waitSerial}); break;
        case WaitKind::RealSeconds: real_.push({r->wait.until, ++order_, id, r->waitSerial}); break;
        // A child wait sits in no queue: Finish of the child resumes the parent.
        case WaitKind::Child:
        case WaitKind::None: break;
    }
}

void RoutineScheduler::Resume(std::uint64_t id) {
    Record* r = Find(id);
    if (!r || r->running) return;
    r->wait = {};
    r->running = true;
    Routine::Handle handle = r->handle;
    CurrentRoutineScheduler() = this;
    handle.resume();
    r = Find(id);  // starting other routines may have moved the records
    if (!r) return;
    r->running = false;
    if (handle.done() || r->stopRequested) Finish(id);
}

void RoutineScheduler::Finish(std::uint64_t id) {
    Record* r = Find(id);
    if (!r) return;
    // Everything needed later is copied out first, because Free destroys the frame that holds the
    // promise and clears the record.
    std::exception_ptr failure = r->handle.promise().exception;
    Behaviour* owner = r->owner;
    std::uint64_t parent = r->parent;
    bool stopped = r->stopRequested;
    Free(id);
    if (failure) {
        std::string where = owner ? owner->type().name() + " on '" + owner->gameObject().name() + "'"
                                  : std::string("no object");
        try {
            std::rethrow_exception(failure);
        } catch (const NullReference& e) {
            Debug::LogError("NullReference in a routine of " + where + ": " + e.what());
        } catch (const std::exception& e) {
            Debug::LogError("exception in a routine of " + where + ": " + e.what());
        } catch (...) {
            Debug::LogError("unknown exception in a routine of " + where);
        }
    }
    if (stopped || parent == 0) return;
    Record* p = Find(parent);
    // The parent resumes only if it is still suspended on a child; a stopped parent is no longer
    // found.
    if (p && p->wait.kind == WaitKind::Child && !p->running) Resume(parent);
}

void RoutineScheduler::Free(std::uint64_t id) {
    Record* r = Find(id);
    if (!r) return;
    if (r->owner && r->owner->routineCount_ > 0) --r->owner->routineCount_;
    if (r->handle) r->handle.destroy();
    r->handle = {};
    r->inUse = false;
    r->wait = {};
    r->owner = nullptr;
    // Raising the generation makes ids already handed out or still queued fail in Find, so queues
    // need no cleanup here. Zero is skipped on wraparound.
    ++r->generation;
    if (r->generation == 0) r->generation = 1;
    free_.push_back(static_cast<std::uint32_t>(&*r - records_.data()));
    --live_;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    Record* r = Find(id);
    if (!r) return;
    // A coroutine frame may be destroyed only while suspended, so a routine that stops itself is
    // just flagged, and Resume finishes it once control returns.
    if (r->running) {
        r->stopRequested = true;  // destroyed as soon as it suspends
        return;
    }
    Free(id);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (r.inUse && r.owner == owner) Stop(MakeId(static_cast<std::uint32_t>(i), r.generation));
        if (owner->routineCount_ == 0) break;
    }
}

void RoutineScheduler::BeginFrame(int frame) { frame_ = frame; }

void RoutineScheduler::ResumeList(std::vector<std::uint64_t>& list, WaitKind kind) {
    if (list.empty()) return;
    std::vector<std::uint64_t> batch;
    // Swapping empties the list first, so a routine that waits for the same phase again lands in
    // the new list and is not run twice in one pass.
    batch.swap(list);
    for (std::uint64_t id : batch) {
        Record* r = Find(id);
        if (!r || r->wait.kind != kind) continue;
        // Only next-frame waits are held back by frame number. A fixed-step wait may resume at a
        // later step of the same frame, and an end-of-frame wait at the end of the frame it began
        // in.
        if (kind == WaitKind::NextFrame && r->registeredFrame == frame_) {
            list.push_back(id);  // yielded during this frame: its next frame has not come yet
            continue;
        }
        Resume(id);
    }
}

void RoutineScheduler::ResumeDue(TimedHeap& heap, double now) {
    std::vector<TimedEntry> carry;
    while (!heap.empty() && heap.top().until <= now) {
        TimedEntry e = heap.top();
        heap.pop();
        Record* r = Find(e.id);
        if (!r || r->waitSerial != e.waitSerial) continue;  // stopped or already resumed
        if (r->registeredFrame == frame_) {
            // Entries registered this frame, such as a zero-second wait, are set aside and pushed
            // back after the loop; pushed back at once, they would come up as due again and the
            // loop would not end.
            carry.push_back(e);
            continue;
        }
        Resume(e.id);
    }
    for (const TimedEntry& e : carry) heap.push(e);
}

void RoutineScheduler::ResumeAfterUpdate(double scaledTime, double realTime) {
    scaledNow_ = scaledTime;
    realNow_ = realTime;
    ResumeList(nextFrame_, WaitKind::NextFrame);
    ResumeDue(scaled_, scaledTime);
    ResumeDue(real_, realTime);
    if (!predicates_.empty()) {
        std::vector<std::uint64_t> batch;
        batch.swap(predicates_);
        for (std::uint64_t id : batch) {
            Record* r = Find(id);
            if (!r || r->wait.kind != WaitKind::Predicate) continue;
            if (r->registeredFrame == frame_) {
                predicates_.push_back(id);
                continue;
            }
            bool holds = false;
            try {
                // For WaitWhile invert is true, so a predicate returning false gives false != true
                // and the wait is over.
                holds = r->wait.predicate() != r->wait.invert;
            } catch (const std::exception& e) {
                Debug::LogError(std::string("exception in a routine's wait condition: ") + e.what());
                Stop(id);
                continue;
            }
            if (holds) Resume(id);
            else predicates_.push_back(id);
        }
    }
}

void RoutineScheduler::ResumeAfterFixedStep() { ResumeList(fixed_, WaitKind::FixedUpdate); }

void RoutineScheduler::ResumeEndOfFrame() { ResumeList(endOfFrame_, WaitKind::EndOfFrame); }

}  // namespace engine
