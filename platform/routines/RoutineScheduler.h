#pragma once

#include "platform/routines/Routine.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class SceneComponent;
struct FrameClock;
struct OperationInfo;

/// Keeps every running routine and repeating call, and resumes them in the frame's routine phases.
///
/// Routines resume in the order they were started. A suspended routine sits in the queue of its
/// wait (next frame, a timer heap for scaled and unscaled seconds, the end of the frame), among the
/// waiters of the operation or routine it waits for until that completes, or in the list of
/// operations asked every phase (for operations that do not report their completion), so a phase
/// costs what is due in it, not what is alive. Each belongs to one component; stopping a
/// component's routines destroys their coroutine frames (deferred to the end of the step when a
/// routine stops itself while running), so no routine ever runs after its owner is gone.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine over and runs its first step at once. An unset routine gives an unset handle.
    RoutineHandle Start(SceneComponent& owner, Routine routine);
    /// Ends the routine; nothing happens when it has already ended.
    void Stop(RoutineHandle handle);
    /// Ends every routine of the owner.
    void StopAllOf(const SceneComponent& owner);
    /// True while the routine has not ended.
    bool IsRunning(RoutineHandle handle) const;
    /// Number of routines that have not ended.
    std::size_t RunningCount() const;

    /// Schedules calls of a zero-argument scene-bound operation (see SceneComponent::RepeatByName).
    void Repeat(SceneComponent& owner, std::string_view operation, float delay, float rate);
    /// Cancels the owner's repeating calls of one operation, or all of them for an empty name.
    void CancelRepeat(const SceneComponent& owner, std::string_view operation);

    /// Frame phase 6: next-frame waits, elapsed second waits, completed operations, ended routines
    /// waited for (together, in start order), then due repeating calls.
    void ResumeFramePhase();
    /// Frame phase 7: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

private:
    friend class AsyncOperation;
    struct Entry;
    // A place in one of the ticketed wait queues. It stands for the wait the entry had when it was
    // queued: once the entry steps again or ends, its ticket moves on and the place is skipped.
    struct Queued {
        Entry* entry = nullptr;
        std::uint64_t ticket = 0;
    };
    // A place in the next-frame queue. The routine's frame knows where it is, so a routine that
    // ends or waits for something else clears its place (the coroutine becomes null, a hole) and
    // no place is ever stale. A routine that waits a frame again keeps its place.
    struct NextFramePlace {
        Routine::Handle coroutine;
    };
    struct Timer {
        double wakeTime = 0.0;
        Queued queued;
    };
    // One routine. The base is its place among the waiters of an operation that reports its
    // completion. What resuming it from the next-frame queue needs lies in its frame instead.
    struct Entry : routine_detail::OperationWaiter {
        Routine::Handle coroutine;
        std::uint64_t ticket = 0;    // moves on at every ticketed step and at the end; never reset
        std::uint64_t order = 0;     // start order: routines resume in it within a phase
        std::uint64_t waitFrame = 0; // frame in which the current second wait began
        bool queued = false;         // holds a place in a ticketed queue (or another routine's waiters)
        std::uint32_t slot = 0;
        std::uint32_t generation = 0; // with the slot, the routine's handle
        SceneComponent* owner = nullptr;
        // Neighbours among the owner's routines, in start order.
        Entry* ownerPrevious = nullptr;
        Entry* ownerNext = nullptr;
        // Routines waiting for this one to end.
        std::vector<Queued> waiters;
    };
    struct RepeatEntry {
        SceneComponent* owner = nullptr;
        // Registered descriptions live as long as the program.
        const OperationInfo* operation = nullptr;
        double nextTime = 0.0;
        float rate = 0.0f;
        bool cancelled = false;
    };

    static bool Later(const Timer& a, const Timer& b);
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    // The slot of a routine that has not ended, or kNoSlot.
    std::size_t SlotOf(RoutineHandle handle) const;
    Entry* Find(RoutineHandle handle);
    Entry& SlotAt(std::size_t slot) const;
    Entry& NewSlot();
    static RoutineHandle HandleOf(const Entry& entry);
    static bool IsCurrent(Queued queued);
    static Entry& RecordOf(Routine::Handle coroutine);
    static Queued Place(Entry& entry);
    static bool Resume(Routine::Handle coroutine);
    void Step(Entry& entry);
    void Enqueue(Entry& entry);
    void EnqueueTicketed(Entry& entry);
    void Finish(Entry& entry);
    void LinkToOwner(Entry& entry);
    void UnlinkFromOwner(Entry& entry);
    void WaitForOperation(Entry& entry, const AsyncOperation& operation);
    void StopWaitingForOperation(Entry& entry);
    void OperationDone(routine_detail::OperationWaiter& waiter);
    void PushNextFrame(NextFramePlace place);
    void ClearNextFramePlace(routine_detail::RoutineState& state);
    std::size_t DueNextFrameCount() const;
    std::size_t CloseNextFrameQueue(std::size_t kept, std::size_t from);
    void CompactNextFrame();
    bool OnlyNextFrameWaitsDue() const;
    void ResumeNextFrameInPlace();
    void CollectDueFrameWaits();
    void CollectDueTimers(std::vector<Timer>& timers, double now);
    void ResumeCollected();
    void RunDueRepeats();
    void DropStalePlaces();
    void Compact();

    const FrameClock& clock_;
    // Entries in large blocks: they never move, ended ones are reused, and they do not lie among
    // the coroutine frames that resuming walks through.
    static constexpr std::size_t kEntriesPerBlock = 512;
    std::vector<std::unique_ptr<Entry[]>> entryBlocks_;
    std::size_t slotCount_ = 0;
    std::vector<Entry*> freeSlots_;
    // The wait queues: what the frame phase and the end of the frame look at.
    std::vector<NextFramePlace> nextFrame_;
    std::size_t nextFrameHoles_ = 0; // at least as many as the holes in nextFrame_
    bool nextFrameInOrder_ = true;   // nextFrame_ is in start order
    std::uint64_t lastNextFrameOrder_ = 0; // no place of nextFrame_ has a later start
    std::uint64_t newestFrame_ = 0;      // the frame of the last place pushed into nextFrame_
    std::size_t firstOfNewestFrame_ = 0; // where that frame's places begin in nextFrame_
    std::vector<Timer> scaledTimers_;   // a heap, soonest first
    std::vector<Timer> unscaledTimers_; // a heap, soonest first
    std::vector<Queued> polledOperations_; // waits for operations that do not report completion
    std::vector<Queued> woken_; // the operation or routine waited for has completed
    std::vector<Queued> endOfFrame_;
    // Scratch for one pass, kept to reuse its memory.
    std::vector<Queued> due_;
    std::vector<Queued> spare_;
    std::vector<Timer> notYet_;
    std::vector<RepeatEntry> repeats_;
    std::size_t running_ = 0;
    std::size_t stalePlaces_ = 0; // places left behind by routines that ended
    std::uint64_t nextOrder_ = 1;
    int resumeDepth_ = 0;
    bool inPass_ = false; // a phase is walking the queues
    bool needsCompaction_ = false;
};
